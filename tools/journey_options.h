// The options the journey commands share (route, reach, meet): parsing them, loading
// the map with them and finding the location arguments.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "command.h"

class CMap;
struct Location;

namespace tool {

// Which options a command takes beyond --transfer, --variant and --format.
struct JourneyOptionSet {
  bool fewestChanges = false;  // --fewest-changes
  bool avoid = false;          // --avoid ID[,ID...]
  bool both = false;           // --both
  std::vector<std::string> formats;  // the --format values it accepts, default first
};

struct JourneyOptions {
  std::vector<std::string> positional;
  std::string format;
  bool formatGiven = false;
  std::string variant;
  bool hasVariant = false;
  bool fewestChanges = false;
  bool both = false;
  int32_t transfer = 100;
  std::vector<int32_t> avoided;
};

// False on an unknown option, a missing or malformed value, or a format not offered.
bool ParseJourneyOptions(const Args& args, const JourneyOptionSet& offered, JourneyOptions* options);

// Loads the map with the options' variant and marks the avoided lines. Returns the
// exit code to stop with (kExitOk to go on): kExitFailure after printing the
// errorText, kExitUsage (after the usage line) for a line id the map lacks.
int LoadJourneyMap(const JourneyOptions& options, const Command& command, CMap* map);

// "#N" is the location with id N in the variant's category; anything else a name
// looked up there exactly. Prints "unknown location: ARG" when there is none.
Location* FindJourneyPoint(const CMap& map, const std::string& arg);

// A JSON string literal of a UTF-16 text.
std::string JsonText(const char16_t* text);

}  // namespace tool
