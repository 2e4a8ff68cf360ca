// Where a feed's tables come from: a .zip archive (the usual published form) or a
// folder of .txt files. Tables may sit in one sub-folder of the archive, as some
// agencies publish them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace gtfs {

// One table being read from its start.
class TableInput {
 public:
  virtual ~TableInput() = default;
  // Writes the next bytes to `out` (at most `capacity`) and says how many: 0 at the
  // end, -1 with *error set when the table cannot be read.
  virtual int64_t Read(char* out, size_t capacity, std::string* error) = 0;
};

// What a feed may unpack to: far above any published feed (New York's Brooklyn buses,
// among the largest: stop_times.txt 155 MB, all tables 164 MB), far below what would
// exhaust memory. Checked against the sizes the archive or folder states before a
// table is read, so a zip bomb is refused before anything of it is inflated.
inline constexpr uint64_t kLargestTable = uint64_t{1} << 30;  // 1 GiB
inline constexpr uint64_t kLargestFeed = uint64_t{2} << 30;   // 2 GiB, the tables read

class FeedSource {
 public:
  virtual ~FeedSource() = default;
  // Opens the table `name` (e.g. "stops.txt"). Null with *present = false when the
  // feed has no such table, null with an error when it exists but cannot be read.
  virtual std::unique_ptr<TableInput> Open(const std::string& name, bool* present,
                                           std::string* error) = 0;
};

// Opens a feed at `path`: a folder, or a file read as a zip archive. Null with the
// reason in error.
std::unique_ptr<FeedSource> OpenFeed(const std::string& path, std::string* error);

}  // namespace gtfs
