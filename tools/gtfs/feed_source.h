// Where a feed's tables come from: a .zip archive (the usual published form) or a
// folder of .txt files. Tables may sit in one sub-folder of the archive, as some
// agencies publish them.
#pragma once

#include <memory>
#include <string>

namespace gtfs {

class FeedSource {
 public:
  virtual ~FeedSource() = default;
  // Reads the whole table `name` (e.g. "stops.txt") into text. False with
  // *present = false when the feed has no such table, false with an error when it
  // exists but cannot be read.
  virtual bool Read(const std::string& name, std::string* text, bool* present,
                    std::string* error) = 0;
};

// Opens a feed at `path`: a folder, or a file read as a zip archive. Null with the
// reason in error.
std::unique_ptr<FeedSource> OpenFeed(const std::string& path, std::string* error);

}  // namespace gtfs
