/*
 * Builds the route's directions as HTML by appending pieces from directions_texts.h to an
 * HtmlPane. The summary body resets the step walk and moves it forward node by node. It writes a
 * step wherever a leg starts, then resets the walk again. Each step writes a heading, the boarding
 * sentence, termini, stops and frequency, and then its alternatives. The alternatives are other
 * flows leaving the boarding node that TraceService follows to the alighting node, ordered by
 * time. Numbers are filled in as ASCII and converted to UTF-16.
 */
#include "journey/route_directions.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>
#include <string_view>

#include "database/map.h"
#include "journey/directions_texts.h"
#include "journey/route_search.h"
#include "journey/route_walk.h"
#include "journey/service_trace.h"
#include "platform/c_number_format.h"
#include "platform/wide_text.h"
#include "viewer/html_pane.h"

namespace d = directions;

namespace {

// The printf family's filling of an ASCII format.
std::u16string Format(const char* format, ...) {
  // FormatCList does the filling from the va_list, and its UTF-8 result is turned into UTF-16 for
  // the pane.
  va_list args;
  va_start(args, format);
  std::string text = FormatCList(format, args);
  va_end(args);
  return FromUtf8(text);
}

// A null location, node or line gives an empty view, so nothing is written for it.
std::u16string_view NameOf(const Location* location) {
  return location ? View(location->name) : std::u16string_view();
}

std::u16string_view NameOf(const FlowNode* node) {
  return node ? NameOf(node->location) : std::u16string_view();
}

std::u16string_view NameOf(const Line* line) {
  return line ? View(line->name) : std::u16string_view();
}

struct Alternative {
  Flow* boarded;  // the other flow leaving the boarding node
  Flow* arrival;  // its flow reaching the alighting node
  int32_t time;   // tenths of a minute from the boarding node
  int32_t stops;  // named locations reached, the alighting one included
};

}  // namespace

// Adding 9 before dividing rounds any remainder up: 121 tenths give 130/10 = 13, and 120 give 12.
// The 64-bit sum cannot overflow near INT32_MAX.
int32_t MinutesOf(int32_t tenths) { return static_cast<int32_t>((int64_t{tenths} + 9) / 10); }

void WriteRouteSummary(CMap& map, HtmlPane& pane) {
  if (!map.routeValid) return;
  BeginPage(pane);
  WriteRouteSummaryBody(map, pane);
  EndPage(pane);
}

void WriteRouteSummaryBody(CMap& map, HtmlPane& pane) {
  if (!map.routeValid) return;
  FlowNode* end = RouteEndNode(map);
  // Without an end node the summary shows 0 minutes and 0 changes.
  const int32_t minutes = end ? MinutesOf(end->bestTime) : 0;
  AddHtml(pane, d::kTitleOpen);
  AddHtml(pane, d::kOverview);
  AddHtml(pane, d::kTitleClose);
  AddHtml(pane, d::kSummaryOpen);
  AddHtml(pane, d::kTime);
  AddHtml(pane, d::kValueOpen);
  AddHtml(pane, Format(d::kMinutesValueFormat, minutes));
  AddHtml(pane, d::kValueClose);
  AddHtml(pane, minutes > 1 ? d::kMinutes : d::kMinute);
  AddHtml(pane, d::kSummarySpace);
  AddHtml(pane, d::kChanges);
  AddHtml(pane, d::kValueOpen);
  AddHtml(pane, Format(d::kChangesValueFormat, end ? end->bestChanges : 0));
  AddHtml(pane, d::kTitleClose);

  // One step per leg, then the arrival.
  ResetStep(map);
  FlowNode* node = CurrentStepNode(map);
  // The end test comes after the writing, so the end node is also checked for a leg start, and the
  // walk stops there without stepping past it.
  for (;;) {
    if (IsLegStart(map)) {
      WriteRouteStep(map, pane);
      AddHtml(pane, d::kLineBreak);
    }
    if (node == end) break;
    node = StepForward(map);
  }
  // Leaves the walk back at the first step, as the header promises.
  ResetStep(map);
}

void WriteRouteStep(CMap& map, HtmlPane& pane) {
  if (!map.routeValid) return;
  FlowNode* node = CurrentStepNode(map);
  Flow* flow = CurrentStepFlow(map);
  const int total = StepCount(map);
  const int number = CurrentStepNumber(map);
  FlowNode* end = RouteEndNode(map);

  AddHtml(pane, d::kTitleOpen);
  AddHtml(pane, Format(d::kStepFormat, number, total));
  AddHtml(pane, d::kTitleClose);

  // At the end node, or with no flow, the step is the arrival, named from map.endLocation rather
  // than from the node.
  if (node == end || !flow) {
    AddHtml(pane, d::kArrivalOpen);
    AddHtml(pane, d::kArriveAt);
    AddHtml(pane, d::kArrivalName);
    AddHtml(pane, NameOf(map.endLocation));
    AddHtml(pane, d::kArrivalClose);
    return;
  }

  // LegEnd gives the leg's last flow. Its `to` is the alighting node named in the heading and
  // passed to WriteAlternatives.
  Flow* last = LegEnd(flow);
  AddHtml(pane, d::kHeadingOpen);
  AddHtml(pane, NameOf(node));
  AddHtml(pane, d::kHeadingTo);
  AddHtml(pane, d::kTo);
  AddHtml(pane, d::kHeadingDestination);
  AddHtml(pane, NameOf(last->to));
  AddHtml(pane, d::kHeadingClose);
  AddHtml(pane, d::kTextOpen);

  const bool departing = node == RouteStartNode(map);
  AddHtml(pane, departing ? d::kDepart : d::kAt);
  AddHtml(pane, d::kSpace);
  AddHtml(pane, NameOf(node));
  AddHtml(pane, d::kSpace);
  AddHtml(pane, departing ? d::kViaThe : d::kChangeToThe);
  AddHtml(pane, d::kSpace);
  AddHtml(pane, NameOf(flow->line));
  AddHtml(pane, d::kSpace);

  if (flow->direction) {
    AddHtml(pane, d::kDirectionOpen);
    AddHtml(pane, View(flow->direction->text));
    AddHtml(pane, d::kDirectionClose);
  }

  // A leg that ends on another service (through-running) has no termini of its own.
  if (flow->serviceIn == last->serviceOut) {
    // FirstTerminus starts the walk over the termini and NextTerminus continues it until null.
    // Each name is followed by a space, and the second and later ones are preceded by "or".
    if (FlowNode* terminus = FirstTerminus(map, last)) {
      AddHtml(pane, d::kTowards);
      AddHtml(pane, d::kSpace);
      AddHtml(pane, NameOf(terminus));
      AddHtml(pane, d::kSpace);
      while ((terminus = NextTerminus(map))) {
        AddHtml(pane, d::kOr);
        AddHtml(pane, d::kSpace);
        AddHtml(pane, NameOf(terminus));
        AddHtml(pane, d::kSpace);
      }
    }
  }

  const int stops = LegStopCount(flow);
  AddHtml(pane, d::kFor);
  AddHtml(pane, Format(d::kCountFormat, stops));
  AddHtml(pane, stops == 1 ? d::kStop : d::kStops);
  AddHtml(pane, d::kFullStop);

  // A frequency of 0 or less writes no service sentence.
  if (flow->frequency > 0) {
    AddHtml(pane, d::kSpace);
    AddHtml(pane, d::kServiceRunsEvery);
    AddHtml(pane, Format(d::kCountFormat, MinutesOf(flow->frequency)));
    AddHtml(pane, d::kMinutes);
  }
  AddHtml(pane, d::kTextClose);

  // Written after kTextClose, so the "Or" lines carry their own tags.
  WriteAlternatives(map, pane, node, flow, last->to);
}

void WriteAlternatives(CMap& map, HtmlPane& pane, FlowNode* boarding, Flow* routeFlow,
                       FlowNode* alighting) {
  if (!boarding || !routeFlow) return;
  const int32_t legTime = LegTravelTime(routeFlow);

  // After a search the start node's bestFlow is the route's first flow; elsewhere it
  // arrives from another node and every outgoing flow counts.
  int capacity = 0;
  // This counts an upper bound on the entries. At the start node bestFlow is the route's flow and
  // is left out; elsewhere every flow counts, and the fill below skips routeFlow.
  for (Flow* g = boarding->firstFlow; g; g = g->nextOut)
    if (g != boarding->bestFlow) ++capacity;
  if (capacity == 0) return;
  // A failed allocation gives null rather than an exception, and the step is then written without
  // alternatives.
  std::unique_ptr<Alternative[]> entries(new (std::nothrow) Alternative[capacity]);
  if (!entries) return;  // no "Or" lines; the rest of the page stands

  int count = 0;
  // The count < capacity test keeps writes inside the array even when routeFlow was among the
  // flows counted.
  for (Flow* g = boarding->firstFlow; g && count < capacity; g = g->nextOut) {
    if (g == routeFlow) continue;
    // TraceService gives the flow reaching `alighting`, or null. The arrival's labelTime and
    // labelChanges fill time and stops.
    if (Flow* arrival = TraceService(map, g, alighting))
      entries[count++] = {g, arrival, arrival->labelTime, arrival->labelChanges};
  }

  // Quickest first; equal times keep the order of their flows.
  for (int i = 1; i < count; ++i) {
    // An insertion sort with a strict comparison, so equal times never swap. For example, times
    // 90, 60, 60 become 60, 60, 90, with the two 60s in flow order.
    for (int j = i; j > 0 && entries[j - 1].time > entries[j].time; --j)
      std::swap(entries[j - 1], entries[j]);
  }

  for (int i = 0; i < count; ++i) {
    const Alternative& entry = entries[i];
    Flow* g = entry.boarded;
    AddHtml(pane, d::kAlternativeOpen);
    AddHtml(pane, d::kAlternativeOr);
    AddHtml(pane, d::kAlternativeText);
    AddHtml(pane, d::kViaThe);
    AddHtml(pane, d::kSpace);
    AddHtml(pane, NameOf(g->line));
    AddHtml(pane, d::kSpace);
    if (g->direction) {
      AddHtml(pane, d::kDirectionOpen);
      AddHtml(pane, View(g->direction->text));
      AddHtml(pane, d::kDirectionClose);
    }
    // Termini are shown only when the arrival is still on the service that was boarded.
    if (entry.arrival->serviceOut == g->serviceIn) {
      if (FlowNode* terminus = FirstTerminus(map, entry.arrival)) {
        // The towards text is built in one string and added in one piece.
        std::u16string towards;
        towards.append(d::kTowards).append(d::kSpace).append(NameOf(terminus)).append(d::kSpace);
        while ((terminus = NextTerminus(map)))
          towards.append(d::kOr).append(d::kSpace).append(NameOf(terminus)).append(d::kSpace);
        AddHtml(pane, towards);
      }
    }
    AddHtml(pane, d::kFor);
    AddHtml(pane, Format(d::kCountFormat, entry.stops));
    AddHtml(pane, entry.stops == 1 ? d::kStop : d::kStops);
    // Division truncates: a leg of 120 tenths and an alternative of 155 give 3. An alternative of
    // 125 gives 0, and then nothing is shown.
    const int64_t extra = (int64_t{entry.time} - legTime) / 10;
    if (extra >= 1) {
      // The clamp keeps the value in int range for %d.
      AddHtml(pane, Format(d::kExtraFormat, static_cast<int>(std::min<int64_t>(extra, INT32_MAX)),
                           ToUtf8(d::kMinutes).c_str()));
    }
    AddHtml(pane, d::kFullStop);
    // Unlike the step's own frequency sentence, this one ends with a full stop.
    if (g->frequency > 0) {
      AddHtml(pane, d::kSpace);
      AddHtml(pane, d::kServiceRunsEvery);
      AddHtml(pane, Format(d::kCountFormat, MinutesOf(g->frequency)));
      AddHtml(pane, d::kMinutes);
      AddHtml(pane, d::kFullStop);
    }
    AddHtml(pane, d::kTextClose);
  }
}
