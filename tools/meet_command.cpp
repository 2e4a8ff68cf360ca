// mivo-tool meet MAP.DAB A B [...]: the fairest station for two people to meet at.
#include <string>

#include "command.h"
#include "database/map.h"
#include "journey/meeting_place.h"
#include "journey/route_directions.h"
#include "journey_options.h"
#include "platform/wide_text.h"

namespace tool {
namespace {

// Declared ahead so that kMeetCommand can point to it.
int RunMeet(const Args& args);

}  // namespace

extern const Command kMeetCommand = {
    "meet", "MAP.DAB A B [--transfer TENTHS] [--variant NAME] [--format text|json]", &RunMeet};

namespace {

int RunMeet(const Args& args) {
  JourneyOptionSet offered;
  offered.formats = {"text", "json"};
  JourneyOptions options;
  // Exactly three positionals are needed: the database, A and B. Meet offers no --avoid,
  // --fewest-changes or --both, so those options are usage errors.
  if (!ParseJourneyOptions(args, offered, &options) || options.positional.size() != 3)
    return UsageError(kMeetCommand);
  CMap map(FromUtf8(options.positional[0]).c_str());
  // Any exit code other than kExitOk is returned as it is, with its message already printed.
  if (int stop = LoadJourneyMap(options, kMeetCommand, &map); stop != kExitOk) return stop;
  Location* a = FindJourneyPoint(map, options.positional[1]);
  // FindJourneyPoint has already printed "unknown location".
  if (!a) return kExitUnknownLocation;
  Location* b = FindJourneyPoint(map, options.positional[2]);
  if (!b) return kExitUnknownLocation;

  MeetingPlace place;
  if (!FindMeetingPlace(map, a, b, &place)) {
    PrintLine("no meeting place");
    return kExitNotFound;
  }
  // JSON gives timeA and timeB as FindMeetingPlace set them; the text form converts them with
  // MinutesOf and labels each with the argument as typed.
  if (options.format == "json") {
    PrintLine("{\"location\":" + std::to_string(place.location->id) +
              ",\"name\":" + JsonText(place.location->name) +
              ",\"timeA\":" + std::to_string(place.timeA) +
              ",\"timeB\":" + std::to_string(place.timeB) + "}");
  } else {
    PrintLine(ToUtf8(place.location->name));
    PrintLine(options.positional[1] + ": " + std::to_string(MinutesOf(place.timeA)) + " min");
    PrintLine(options.positional[2] + ": " + std::to_string(MinutesOf(place.timeB)) + " min");
  }
  return kExitOk;
}

}  // namespace
}  // namespace tool
