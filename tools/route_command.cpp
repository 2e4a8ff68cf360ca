// mivo-tool route MAP.DAB FROM TO [...]: plans a journey with the viewer's own search
// and prints its overview page, a plain-text reading of it, or the route as JSON.
#include <cstdlib>
#include <string>
#include <vector>

#include "command.h"
#include "database/map.h"
#include "database/map_queries.h"
#include "journey/route_directions.h"
#include "journey/route_messages.h"
#include "journey/route_search.h"
#include "platform/wide_text.h"
#include "viewer/html_text_pane.h"

namespace tool {
namespace {

int RunRoute(const Args& args);

}  // namespace

extern const Command kRouteCommand = {
    "route",
    "MAP.DAB FROM TO [--fewest-changes] [--transfer TENTHS] [--variant NAME] "
    "[--avoid ID[,ID...]] [--format html|text|json]",
    &RunRoute};

namespace {

// A whole decimal number, optionally signed; false for anything else.
bool ParseWhole(const std::string& text, long long* value) {
  if (text.empty() || text.size() > 12) return false;
  char* end = nullptr;
  *value = std::strtoll(text.c_str(), &end, 10);
  return end && *end == 0 && text.find_first_of("0123456789") != std::string::npos &&
         text.find_first_of(" \t+") == std::string::npos;
}

// "#N" is the location with id N; anything else is a name.
Location* FindJourneyPoint(const CMap& map, const std::string& arg) {
  if (!map.flowSet || !map.flowSet->category) return nullptr;
  Location* first = map.flowSet->category->firstLocation;
  long long id;
  if (arg.size() > 1 && arg[0] == '#' && arg[1] != '-' && ParseWhole(arg.substr(1), &id))
    return id <= INT32_MAX ? FindLocationById(static_cast<int32_t>(id), first) : nullptr;
  return FindLocationByName(FromUtf8(arg).c_str(), first);
}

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
            ",\"travelTime\":" + std::to_string(f->travelTime) + "}";
  }
  json += "]}";
  return json;
}

int RunRoute(const Args& args) {
  std::vector<std::string> positional;
  std::string variant, format = "html";
  bool hasVariant = false, fewestChanges = false;
  long long transfer = 100;
  std::vector<int32_t> avoided;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--fewest-changes") {
      fewestChanges = true;
    } else if (arg == "--transfer" && hasValue) {
      if (!ParseWhole(args[++i], &transfer) || transfer < 0 || transfer > INT32_MAX)
        return UsageError(kRouteCommand);
    } else if (arg == "--variant" && hasValue) {
      variant = args[++i];
      hasVariant = true;
    } else if (arg == "--avoid" && hasValue) {
      std::string list = args[++i];
      for (size_t begin = 0; begin <= list.size();) {
        size_t comma = list.find(',', begin);
        if (comma == std::string::npos) comma = list.size();
        long long id;
        if (!ParseWhole(list.substr(begin, comma - begin), &id) || id < INT32_MIN || id > INT32_MAX)
          return UsageError(kRouteCommand);
        avoided.push_back(static_cast<int32_t>(id));
        begin = comma + 1;
      }
    } else if (arg == "--format" && hasValue) {
      format = args[++i];
      if (format != "html" && format != "text" && format != "json")
        return UsageError(kRouteCommand);
    } else if (arg.rfind("--", 0) == 0) {
      return UsageError(kRouteCommand);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 3) return UsageError(kRouteCommand);

  CMap map(FromUtf8(positional[0]).c_str());
  std::u16string requested = FromUtf8(variant);
  if (!map.LoadDatabase(hasVariant ? requested.c_str() : nullptr)) {
    PrintLine(ToUtf8(map.errorText));
    return kExitFailure;
  }
  for (int32_t id : avoided) {
    bool found = false;
    for (Line* line = map.firstLine; line; line = line->next) {
      if (line->id == id) {
        line->avoided = 1;
        found = true;
      }
    }
    if (!found) return UsageError(kRouteCommand);
  }
  for (int i = 1; i <= 2; ++i) {
    Location* location = FindJourneyPoint(map, positional[i]);
    if (!location) {
      PrintLine("unknown location: " + positional[i]);
      return kExitUnknownLocation;
    }
    (i == 1 ? map.startLocation : map.endLocation) = location;
  }
  map.transferTime = static_cast<int32_t>(transfer);

  if (!FindRoute(map, fewestChanges ? kFewestChanges : kQuickestRoute)) {
    std::string message = ToUtf8(NoRouteMessage(map));
    for (size_t begin = 0;;) {
      size_t end = message.find('\n', begin);
      PrintLine(message.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
      if (end == std::string::npos) break;
      begin = end + 1;
    }
    return kExitNotFound;
  }

  if (format == "json") {
    PrintLine(RouteAsJson(map));
    return kExitOk;
  }
  HtmlTextPane pane;
  WriteRouteSummary(map, pane);
  PrintLine(format == "html" ? ToUtf8(pane.Text()) : PageAsText(pane.Text()));
  return kExitOk;
}

}  // namespace
}  // namespace tool
