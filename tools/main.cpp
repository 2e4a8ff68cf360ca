// mivo-tool: the map author's and script writer's tool. Uses the viewer's own library
// code for every command.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "command.h"
#include "tool_texts.h"

namespace {

// A script must not take a cut-off answer (a full disk, a closed pipe) for a whole one.
int CheckOutput(int result) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return result;
  std::fprintf(stderr, "%s%s\n", tool::kOutputFailed, std::strerror(errno != 0 ? errno : EIO));
  return tool::kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    std::fprintf(stderr, "usage: mivo-tool COMMAND [ARGS...]\ncommands:\n");
    for (const tool::Command& command : tool::Commands())
      std::fprintf(stderr, "  %s %s\n", command.name, command.usage);
    return argc < 2 ? tool::kExitUsage : tool::kExitOk;
  }
  const tool::Command* command = tool::FindCommand(argv[1]);
  if (!command) {
    std::fprintf(stderr, "mivo-tool: unknown command '%s'\n", argv[1]);
    return tool::kExitUsage;
  }
  return CheckOutput(command->run(tool::Args(argv + 2, argv + argc)));
}
