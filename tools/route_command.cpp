// mivo-tool route MAP.DAB FROM TO [...]: plans a journey with the viewer's own search
// and prints its overview page, a plain-text reading of it, or the route as JSON; with
// --both, the quickest route and the one with the fewest changes side by side.
#include <string>
#include <vector>

#include "command.h"
#include "database/map.h"
#include "journey/both_routes.h"
#include "journey/route_directions.h"
#include "journey/route_messages.h"
#include "journey/route_notes.h"
#include "journey/route_search.h"
#include "journey/route_waits.h"
#include "journey_options.h"
#include "platform/wide_text.h"
#include "viewer/html_text_pane.h"

namespace tool {
namespace {

int RunRoute(const Args& args);

}  // namespace

extern const Command kRouteCommand = {
    "route",
    "MAP.DAB FROM TO [--fewest-changes | --both] [--transfer TENTHS] [--variant NAME] "
    "[--avoid ID[,ID...]] [--format html|text|json]",
    &RunRoute};

namespace {

// The page as plain text: block tags become line breaks, other tags go, the few
// entities the pages use are resolved, blank lines dropped.
std::string PageAsText(const std::u16string& html) {
  std::string text = ToUtf8(html);
  std::string out, line;
  auto endLine = [&] {
    size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos) {
      size_t last = line.find_last_not_of(' ');
      out += line.substr(first, last - first + 1);
      out += '\n';
    }
    line.clear();
  };
  // Runs of spaces read as one.
  auto put = [&](char c) {
    if (!(c == ' ' && !line.empty() && line.back() == ' ')) line += c;
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close == std::string::npos) break;
      std::string tag = text.substr(i + 1, close - i - 1);
      if (tag == "br" || tag == "center" || tag == "/center" || tag == "style") endLine();
      if (tag == "style") {
        size_t styleEnd = text.find("</style>", close);
        close = styleEnd == std::string::npos ? text.size() - 1 : styleEnd + 7;
      }
      i = close + 1;
    } else if (text.compare(i, 6, "&nbsp;") == 0) {
      put(' ');
      i += 6;
    } else if (text.compare(i, 7, "&#0044;") == 0) {
      put(',');
      i += 7;
    } else if (text.compare(i, 5, "&amp;") == 0) {
      put('&');
      i += 5;
    } else {
      put(text[i++]);
    }
  }
  endLine();
  if (!out.empty()) out.pop_back();
  return out;
}

std::string RouteAsJson(const CMap& map) {
  FlowNode* start = map.FindNode(map.startLocation);
  FlowNode* end = map.FindNode(map.endLocation);
  std::string json = "{\"time\":" + std::to_string(end->bestTime) +
                     ",\"changes\":" + std::to_string(end->bestChanges) + ",\"flows\":[";
  bool first = true;
  for (const Flow* f = start->bestFlow; f; f = f->routeLink) {
    if (!first) json += ',';
    first = false;
    json += "{\"from\":" + std::to_string(f->from->location->id) +
            ",\"to\":" + std::to_string(f->to->location->id) +
            ",\"line\":" + std::to_string(f->line ? f->line->id : 0) +
            ",\"serviceIn\":" + std::to_string(f->serviceIn) +
            ",\"serviceOut\":" + std::to_string(f->serviceOut) +
            ",\"travelTime\":" + std::to_string(f->travelTime) +
            ",\"frequency\":" + std::to_string(f->frequency) + "}";
  }
  const RouteWaits waits = RouteWaitsOf(map);
  json += "],\"waits\":{\"expected\":" + std::to_string(waits.expected) +
          ",\"worst\":" + std::to_string(waits.worst) + "}}";
  return json;
}

void PrintNoRoute(const CMap& map) {
  std::string message = ToUtf8(NoRouteMessage(map));
  for (size_t begin = 0;;) {
    size_t end = message.find('\n', begin);
    PrintLine(message.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
}

void PrintNote(const std::u16string& note) {
  if (!note.empty()) PrintLine(ToUtf8(note));
}

std::string PageOf(CMap& map, bool asText) {
  HtmlTextPane pane;
  WriteRouteSummary(map, pane);
  return asText ? PageAsText(pane.Text()) : ToUtf8(pane.Text());
}

int RunRoute(const Args& args) {
  JourneyOptionSet offered;
  offered.fewestChanges = offered.avoid = offered.both = true;
  offered.formats = {"html", "text", "json"};
  JourneyOptions options;
  if (!ParseJourneyOptions(args, offered, &options) || options.positional.size() != 3 ||
      (options.both && (options.fewestChanges || (options.formatGiven && options.format == "html"))))
    return UsageError(kRouteCommand);
  // Both answers print no page, so --both reads as text unless JSON is asked for.
  const std::string format = options.both && options.format == "html" ? "text" : options.format;

  CMap map(FromUtf8(options.positional[0]).c_str());
  if (int stop = LoadJourneyMap(options, kRouteCommand, &map); stop != kExitOk) return stop;
  for (int i = 1; i <= 2; ++i) {
    Location* location = FindJourneyPoint(map, options.positional[i]);
    if (!location) return kExitUnknownLocation;
    (i == 1 ? map.startLocation : map.endLocation) = location;
  }

  if (options.both) {
    // Quickest last, so the pages and the route left in the graph are its.
    if (!FindRoute(map, kFewestChanges)) {
      PrintNoRoute(map);
      return kExitNotFound;
    }
    const std::string fewest = format == "json" ? RouteAsJson(map) : PageOf(map, true);
    const RouteAnswer fewestAnswer = CurrentRouteAnswer(map);
    FindRoute(map, kQuickestRoute);
    const std::string quickest = format == "json" ? RouteAsJson(map) : PageOf(map, true);
    if (format == "json") {
      PrintLine("{\"quickest\":" + quickest + ",\"fewestChanges\":" + fewest + "}");
    } else {
      BothRoutes both;
      both.quickest = CurrentRouteAnswer(map);
      both.fewestChanges = fewestAnswer;
      PrintLine("Quickest");
      PrintLine(quickest);
      PrintNote(WaitsLine(both.quickest));
      PrintNote(OtherAnswerLine(both, kQuickestRoute));
      if (!both.Agree()) {
        PrintLine("");
        PrintLine("Fewest changes");
        PrintLine(fewest);
        PrintNote(WaitsLine(both.fewestChanges));
      }
    }
    return kExitOk;
  }

  if (!FindRoute(map, options.fewestChanges ? kFewestChanges : kQuickestRoute)) {
    PrintNoRoute(map);
    return kExitNotFound;
  }
  if (format == "json") {
    PrintLine(RouteAsJson(map));
  } else {
    PrintLine(PageOf(map, format == "text"));
    // The html page stays exactly the specified one; the text may say more.
    if (format == "text") PrintNote(WaitsLine(CurrentRouteAnswer(map)));
  }
  return kExitOk;
}

}  // namespace
}  // namespace tool
