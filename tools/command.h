// The commands of mivo-tool: each lives in its own file and registers one entry.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tool {

// Exit codes shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitNotFound = 2;
inline constexpr int kExitUnknownLocation = 3;
inline constexpr int kExitUsage = 64;

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  const char* usage;  // the arguments, as printed after "mivo-tool NAME"
  int (*run)(const Args& args);
};

// Prints "usage: mivo-tool NAME USAGE" to stderr and returns kExitUsage.
int UsageError(const Command& command);
// Writes one UTF-8 line to stdout.
void PrintLine(const std::string& line);

// Every command, in the order `mivo-tool` lists them.
const std::vector<Command>& Commands();
const Command* FindCommand(const std::string& name);

}  // namespace tool
