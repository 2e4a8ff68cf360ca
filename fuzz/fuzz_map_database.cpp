// Any bytes as a map database: the loader must load them or refuse them with its
// error text, never crash or touch memory outside its buffers.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "database/map.h"
#include "platform/file_io.h"
#include "platform/wide_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/mivo-fuzz-" + std::to_string(::getpid()) + ".DAB";
  if (!WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data), size)))
    return 0;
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
