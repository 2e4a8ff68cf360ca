// Any bytes as the live-information cache file: reading takes them or refuses them,
// never reading past the file; a page read comes back the same after a save and a
// second read. Files live in /dev/shm.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "liveinfo/live_info_cache.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = ScratchFolder("cache");
  static const std::string path = folder + "/Metro Live Info.htm";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::u16string page;
  if (!LoadLiveInfoCache(path, &page)) return 0;
  if (page.size() * 2 > size || page.find(u'\0') != std::u16string::npos) std::abort();
  if (!SaveLiveInfoCache(path, page)) std::abort();
  std::u16string again;
  if (!LoadLiveInfoCache(path, &again) || again != page) std::abort();
  return 0;
}
