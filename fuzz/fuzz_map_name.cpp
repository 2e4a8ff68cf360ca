// Any bytes as the start of a map database, read as the catalogue reads every file it
// finds: only the name, from the first 4000 bytes. The name is taken or left empty,
// always terminated inside its field; the folder and file names stay what the path
// says. Files live in /dev/shm.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "database/map.h"
#include "platform/wide_text.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = ScratchFolder("name");
  static const std::string path = folder + "/City.DAB";
  static const std::u16string path16 = FromUtf8(path);
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  CMap map(path16.c_str());
  const size_t capacity = sizeof(map.mapName) / sizeof(map.mapName[0]);
  if (TextLength(map.mapName) >= capacity) std::abort();
  if (std::u16string_view(map.databasePath) != path16) std::abort();
  return 0;
}
