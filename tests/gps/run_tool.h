// Runs mivo-tool with arguments (and optionally a file on standard input) and
// collects what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ToolResult {
  int exitCode = -1;
  std::string output;
};

// Wraps text in single quotes for the shell, turning each embedded quote into '\'' (close, escaped
// quote, reopen): it's becomes 'it'\''s'.
inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The arguments reach the shell unquoted, so callers quote their own paths.
inline ToolResult RunTool(const std::string& arguments, const std::string& inputFile = {}) {
  std::string command = ShellQuote(MIVO_TOOL_PATH) + " " + arguments;
  if (!inputFile.empty()) command += " < " + ShellQuote(inputFile);
  ToolResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char block[4096];
  size_t n;
  while ((n = std::fread(block, 1, sizeof(block), pipe)) > 0) result.output.append(block, n);
  int status = ::pclose(pipe);
  // exitCode stays -1 if popen fails or the tool ended without a normal exit.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
