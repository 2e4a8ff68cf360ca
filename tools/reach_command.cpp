// mivo-tool reach MAP.DAB FROM [...]: every station one gets to from FROM, with the
// best time and changes, by the viewer's own search.
#include <string>
#include <vector>

#include "command.h"
#include "database/map.h"
#include "journey/reach_map.h"
#include "journey/route_directions.h"
#include "journey/route_search.h"
#include "journey_options.h"
#include "platform/wide_text.h"

namespace tool {
namespace {

// Declared ahead so kReachCommand can name it before its body appears.
int RunReach(const Args& args);

}  // namespace

extern const Command kReachCommand = {
    "reach",
    "MAP.DAB FROM [--fewest-changes] [--transfer TENTHS] [--variant NAME] "
    "[--avoid ID[,ID...]] [--format text|json]",
    &RunReach};

namespace {

int RunReach(const Args& args) {
  // Only --fewest-changes and --avoid are switched on here, and only text or json may be asked for
  // as the format.
  JourneyOptionSet offered;
  offered.fewestChanges = offered.avoid = true;
  offered.formats = {"text", "json"};
  JourneyOptions options;
  // Exactly two positional arguments, the map file and FROM; any other count gives the usage
  // error.
  if (!ParseJourneyOptions(args, offered, &options) || options.positional.size() != 2)
    return UsageError(kReachCommand);
  CMap map(FromUtf8(options.positional[0]).c_str());
  // Any status from loading other than kExitOk becomes the exit code as it is.
  if (int stop = LoadJourneyMap(options, kReachCommand, &map); stop != kExitOk) return stop;
  Location* from = FindJourneyPoint(map, options.positional[1]);
  if (!from) return kExitUnknownLocation;

  std::vector<ReachedPlace> places;
  // --fewest-changes picks kFewestChanges; otherwise the quickest route is searched.
  ReachFrom(map, from, options.fewestChanges ? kFewestChanges : kQuickestRoute, &places);
  if (options.format == "json") {
    // Built by hand, e.g. {"from":5,"locations":[{"id":7,"name":"…","time":…,"changes":1}]}; time
    // is the raw value here but minutes in the text output.
    std::string json = "{\"from\":" + std::to_string(from->id) + ",\"locations\":[";
    for (size_t i = 0; i < places.size(); ++i) {
      // A comma goes before every entry but the first.
      if (i) json += ',';
      json += "{\"id\":" + std::to_string(places[i].location->id) +
              ",\"name\":" + JsonText(places[i].location->name) +
              ",\"time\":" + std::to_string(places[i].time) +
              ",\"changes\":" + std::to_string(places[i].changes) + "}";
    }
    PrintLine(json + "]}");
    return kExitOk;
  }
  // One tab-separated line per place, in the order ReachFrom filled the list.
  for (const ReachedPlace& place : places)
    PrintLine(std::to_string(MinutesOf(place.time)) + " min\t" + std::to_string(place.changes) +
              " changes\t" + ToUtf8(place.location->name));
  return kExitOk;
}

}  // namespace
}  // namespace tool
