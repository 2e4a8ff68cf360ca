/*
 * Holds the table of tool commands, finds one by its name, and provides the usage and output
 * helpers that the commands share.
 */
#include "command.h"

namespace tool {

// One line per command; each is defined in its own file.
extern const Command kCheckCommand;
extern const Command kRouteCommand;
extern const Command kReachCommand;
extern const Command kMeetCommand;
extern const Command kGeoCommand;
extern const Command kNmeaCommand;
extern const Command kMapsCommand;
extern const Command kDecodeCommand;
extern const Command kEncodeCommand;
extern const Command kGtfsCommand;

int UsageError(const Command& command) {
  std::fprintf(stderr, "usage: mivo-tool %s %s\n", command.name, command.usage);
  return kExitUsage;
}

void PrintLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

// Built on the first call and kept for the whole run, so pointers from FindCommand stay valid. The
// listing order is this one, not the order of the declarations above.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      kCheckCommand,
      kRouteCommand,
      kReachCommand,
      kMeetCommand,
      kNmeaCommand,
      kGeoCommand,
      kMapsCommand,
      kDecodeCommand,
      kEncodeCommand,
      kGtfsCommand,
  };
  return commands;
}

// Exact, case-sensitive comparison; returns the first match, or nullptr.
const Command* FindCommand(const std::string& name) {
  for (const Command& command : Commands())
    if (name == command.name) return &command;
  return nullptr;
}

}  // namespace tool
