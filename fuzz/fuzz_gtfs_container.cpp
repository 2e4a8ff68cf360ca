// Any bytes as a feed's container. The first byte picks the form: even, the rest is a
// .zip archive; odd, the rest is split at lines of "===" into the tables of a folder.
// Opening the feed and reading every table must never crash; the feed is then loaded
// as the importer loads it. Files
// live in /dev/shm: a disk would make each run slower than the work it tests.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "gtfs/feed_source.h"
#include "gtfs/gtfs_loader.h"
#include "scratch_folder.h"

namespace {

constexpr const char* kTables[] = {"agency.txt",         "stops.txt",      "routes.txt",
                                   "trips.txt",          "stop_times.txt", "calendar.txt",
                                   "calendar_dates.txt", "transfers.txt",  "shapes.txt",
                                   "frequencies.txt",    "feed_info.txt"};

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = ScratchFolder("feed");
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string path;
  std::error_code ignored;
  if (data[0] % 2 == 0) {
    path = folder + "/feed.zip";
    WriteBytes(path, input);
  } else {
    path = folder + "/feed";
    std::filesystem::remove_all(path, ignored);
    std::filesystem::create_directory(path, ignored);
    size_t begin = 0;
    for (const char* name : kTables) {
      if (begin > input.size()) break;
      size_t end = input.find("\n===\n", begin);
      if (end == std::string_view::npos) end = input.size();
      WriteBytes(path + "/" + name, input.substr(begin, end - begin));
      begin = end + 5;
    }
  }
  std::string error;
  auto source = gtfs::OpenFeed(path, &error);
  if (!source) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const char* name : kTables) {
    std::string tableError;
    bool present = false;
    auto table = source->Open(name, &present, &tableError);
    if (!table) {
      if (present && tableError.empty()) std::abort();  // there and unread must say why
      continue;
    }
    char piece[4096];
    int64_t got;
    while ((got = table->Read(piece, sizeof piece, &tableError)) > 0) {
    }
    if (got < 0 && tableError.empty()) std::abort();
  }
  auto again = gtfs::OpenFeed(path, &error);
  gtfs::Feed feed;
  if (again) gtfs::LoadFeed(*again, &feed, &error);
  return 0;
}
