// A folder of this fuzzing process's own in /dev/shm, for targets that must go through
// files: on a disk every fsync would cost more than the run itself.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <string>

inline std::string ScratchFolder(const char* target) {
  std::string folder =
      std::string("/dev/shm/mivo-fuzz-") + target + "-" + std::to_string(::getpid());
  ::mkdir(folder.c_str(), 0700);
  return folder;
}
