/*
 * Builds the note lines that follow a route page's own words and writes them into the HTML pane.
 * AllowLine turns a travel time and its waits into the "allow" sentence, and OtherAnswerLine
 * compares the two criteria's answers. Both page writers pass these lines through AddNote, which
 * drops an empty line, so a case with nothing to say adds no note markup.
 */
#include "journey/route_notes.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "database/map.h"
#include "journey/directions_texts.h"
#include "journey/route_directions.h"
#include "journey/route_search.h"
#include "journey/route_walk.h"
#include "platform/wide_text.h"
#include "viewer/html_pane.h"

namespace d = directions;

namespace {

std::string Printf(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts the text to fit the 256-char buffer and always ends it with a terminator. On a
  // format error the result is an empty string.
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return length < 0 ? std::string() : std::string(buffer);
}

// Only values above 1 take the plural word.
const char* MinutesWord(int32_t minutes) { return minutes > 1 ? d::kMinutesWord : d::kMinuteWord; }

std::u16string AllowLine(int32_t time, RouteWaits waits) {
  // No worst wait means nothing is boarded, for example a walk only, so there is no line.
  if (waits.worst <= 0) return {};
  auto minutes = [](int64_t tenths) {
    // The sums are made in 64 bits and clamped below INT32_MAX before the narrowing, so a huge
    // wait cannot overflow the int32 passed to MinutesOf.
    return MinutesOf(static_cast<int32_t>(std::min<int64_t>(tenths, INT32_MAX - 9)));
  };
  // "About" is the time plus the expected wait, and the range runs from the bare time to the time
  // plus the worst wait: 510 tenths with waits of 60 and 120 gives 57 (51-63).
  const int32_t about = minutes(int64_t{time} + waits.expected);
  return FromUtf8(Printf(d::kAllowFormat, about, MinutesWord(about), minutes(time),
                         minutes(int64_t{time} + waits.worst)));
}

void AddNote(HtmlPane& pane, const std::u16string& text) {
  if (text.empty()) return;
  AddHtml(pane, d::kNoteOpen);
  AddHtml(pane, text);
  AddHtml(pane, d::kNoteClose);
}

}  // namespace

std::u16string WaitsLine(const RouteAnswer& answer) {
  return answer.found ? AllowLine(answer.time, answer.waits) : std::u16string();
}

std::u16string OtherAnswerLine(const BothRoutes& both, int shown) {
  // Any value other than kQuickestRoute is treated as fewest changes being shown.
  const bool quickestShown = shown == kQuickestRoute;
  if (!both.quickest.found || !both.fewestChanges.found) return {};
  if (both.Agree()) return FromUtf8(quickestShown ? d::kAlsoFewestChanges : d::kAlsoQuickest);
  const RouteAnswer& other = quickestShown ? both.fewestChanges : both.quickest;
  const RouteAnswer& mine = quickestShown ? both.quickest : both.fewestChanges;
  const int32_t minutes = MinutesOf(other.time);
  // The gap is taken between whole minutes, so two times inside the same minute give 0 and the "no
  // longer" or "no shorter" wording.
  const int32_t minutesApart = std::abs(minutes - MinutesOf(mine.time));
  const int32_t changesApart = std::abs(other.changes - mine.changes);
  std::string time, changes;
  if (minutesApart == 0)
    time = quickestShown ? d::kNoLonger : d::kNoShorter;
  else
    time = Printf(quickestShown ? d::kLongerFormat : d::kShorterFormat, minutesApart,
                  MinutesWord(minutesApart));
  // Only a gap of exactly one change gets the fixed phrase, and 0 or 2 and more go through the
  // format.
  if (changesApart == 1)
    changes = quickestShown ? d::kOneChangeFewer : d::kOneChangeMore;
  else
    changes = Printf(quickestShown ? d::kChangesFewerFormat : d::kChangesMoreFormat, changesApart);
  return FromUtf8(Printf(d::kOtherAnswerFormat,
                         quickestShown ? d::kFewestChangesName : d::kQuickestName, minutes,
                         MinutesWord(minutes), other.changes,
                         other.changes == 1 ? d::kChange : d::kChangesWord, time.c_str(),
                         changes.c_str()));
}

void WriteNotedRouteSummary(CMap& map, HtmlPane& pane) {
  // Without a valid route nothing is written, not even BeginPage.
  if (!map.routeValid) return;
  BeginPage(pane);
  WriteRouteSummaryBody(map, pane);
  AddNote(pane, WaitsLine(CurrentRouteAnswer(map)));
  BothRoutes both;
  int shown;
  // The comparison line is added only when both answers could be had for the shown route.
  if (AnswersForShownRoute(map, &both, &shown)) AddNote(pane, OtherAnswerLine(both, shown));
  EndPage(pane);
}

void WriteStepNotes(const CMap& map, HtmlPane& pane) {
  if (!map.routeValid) return;
  Flow* flow = CurrentStepFlow(map);
  // Only the step where a leg starts gets a note, so the arrival and steps riding on add nothing.
  if (!flow || !IsLegStart(map)) return;
  AddNote(pane, AllowLine(LegTravelTime(flow), BoardingWait(flow)));
}
