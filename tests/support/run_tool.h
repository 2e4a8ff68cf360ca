// Runs mivo-tool as a script would and captures what it prints.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ToolResult {
  int exitCode = -1;
  std::string out;  // standard output
};

// `arguments` is passed to the shell as written: quote paths with spaces. Standard
// error is dropped; `input`, when given, is a file fed to standard input.
inline ToolResult RunTool(const std::string& arguments, const std::string& input = "") {
  std::string command = std::string(MIVO_TOOL_PATH) + " " + arguments + " 2>/dev/null";
  if (!input.empty()) command += " < '" + input + "'";
  ToolResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
  int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
