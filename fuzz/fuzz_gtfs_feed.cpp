// The GTFS importer on arbitrary tables: the input holds the tables in a fixed order,
// separated by lines of "===". Reading, building the network and writing the database
// text must never crash, whatever the tables say.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "gtfs/dab_writer.h"
#include "gtfs/feed_source.h"
#include "gtfs/gtfs_loader.h"
#include "gtfs/network_builder.h"

namespace {

constexpr const char* kTables[] = {"agency.txt",         "stops.txt",      "routes.txt",
                                   "trips.txt",          "stop_times.txt", "calendar.txt",
                                   "calendar_dates.txt", "transfers.txt",  "shapes.txt",
                                   "frequencies.txt",    "feed_info.txt"};

// Hands out the text in pieces of at most `capacity` bytes and returns 0 once it is used up; it
// never reports an error. It keeps only a view, so the string it was made from must outlive it.
class StringInput : public gtfs::TableInput {
 public:
  explicit StringInput(std::string_view text) : left_(text) {}
  int64_t Read(char* out, size_t capacity, std::string*) override {
    const size_t n = std::min(capacity, left_.size());
    std::copy_n(left_.data(), n, out);
    left_.remove_prefix(n);
    return static_cast<int64_t>(n);
  }

 private:
  std::string_view left_;
};

// A name missing from `tables` is reported as absent, with no table, rather than as an error.
class MemorySource : public gtfs::FeedSource {
 public:
  std::map<std::string, std::string> tables;
  std::unique_ptr<gtfs::TableInput> Open(const std::string& name, bool* present,
                                         std::string*) override {
    auto found = tables.find(name);
    *present = found != tables.end();
    if (!*present) return nullptr;
    return std::make_unique<StringInput>(found->second);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  MemorySource source;
  size_t begin = 0;
  // Pieces go to the names in this order. Example: "a\n===\nb" gives agency.txt "a" and stops.txt
  // "b"; begin then becomes 12, past the input's end, so no further table is made. A trailing
  // separator leaves begin at the input's size, which gives the next table an empty text.
  for (const char* name : kTables) {
    if (begin > input.size()) break;
    size_t end = input.find("\n===\n", begin);
    if (end == std::string_view::npos) end = input.size();
    source.tables[name] = std::string(input.substr(begin, end - begin));
    begin = end + 5;
  }
  gtfs::Feed feed;
  std::string error;
  // Each stage needs the one before it, so a refusal ends the run quietly; only a crash counts as
  // a failure.
  if (!gtfs::LoadFeed(source, &feed, &error)) return 0;
  gtfs::Network network;
  gtfs::Sketch sketch;
  if (!gtfs::BuildNetwork(feed, {}, &network, &sketch, &error)) return 0;
  gtfs::Projection projection;
  if (!gtfs::MakeProjection(gtfs::StationArea(sketch), 400, &projection, &error)) return 0;
  gtfs::DatabaseParts parts;
  parts.mapName = parts.secondText = parts.thirdText = "Fuzz";
  parts.pictureFile = "fuzz.KZM";
  std::string bytes;
  // The result and error are ignored, since only a crash matters here.
  gtfs::WriteDatabase(network, projection, parts, &bytes, &error);
  return 0;
}
