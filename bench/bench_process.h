// Runs a program to its end and takes the kernel's account of it: CPU time (user +
// system) and peak resident memory. For anchors that are programs of their own.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_timing.h"

extern char** environ;

struct ChildUsage {
  bool ok = false;  // ran and exited with 0
  double cpuMs = 0;
  double peakMB = 0;
};

// Output goes to /dev/null; `extraEnv` comes on top of this process's environment.
inline ChildUsage RunChild(const std::vector<std::string>& args,
                           const std::vector<std::string>& extraEnv = {}) {
  std::vector<std::string> env = extraEnv;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  ChildUsage usage;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    rusage r{};
    if (wait4(pid, &status, 0, &r) == pid) {
      usage.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      usage.cpuMs = (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
                    (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
      usage.peakMB = r.ru_maxrss / 1024.0;  // kilobytes on Linux
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return usage;
}
