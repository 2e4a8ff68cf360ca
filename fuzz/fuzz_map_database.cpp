// Any bytes as a map database: the loader must load them or refuse them with its
// error text, never crash or touch memory outside its buffers.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "database/map.h"
#include "platform/wide_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The loader reads files; a memory-backed folder keeps each run cheap.
  static const std::string path = "/dev/shm/mivo-fuzz-" + std::to_string(::getpid()) + ".DAB";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  static const std::u16string path16 = FromUtf8(path);
  CMap map(path16.c_str());
  // Both ways of choosing a variant: the first one, and one asked for by name.
  if (map.LoadDatabase(nullptr)) map.ReleaseDatabase();
  if (map.LoadDatabase(u"Week")) {
    if (map.BeginFlowsNames()) {
      char16_t name[64];
      while (map.NextFlowsName(name, 64)) {
      }
    }
    map.FindNearestLocation(100, 100, 100);
  }
  return 0;
}
