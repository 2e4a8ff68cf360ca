/*
 * Opens a feed's tables either from a folder or from a zip archive, behind the FeedSource and
 * TableInput interfaces. Each source keeps a running total of the sizes it has opened;
 * WithinLimits checks every table's stated size against the per-table and per-feed caps before any
 * bytes are read. Each input then refuses to deliver more than that stated size. OpenFeed picks
 * the source by what the path is.
 */
#include "gtfs/feed_source.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

namespace gtfs {

namespace {

// Whole gibibytes, truncated; used only in messages about the caps.
std::string GiB(uint64_t bytes) { return std::to_string(bytes >> 30) + " GiB"; }

// Counts a table about to be read against the limits; false with the reason if it
// would pass one.
bool WithinLimits(const std::string& name, uint64_t size, uint64_t* opened,
                  std::string* error) {
  if (size > kLargestTable) {
    *error = name + ": larger than " + GiB(kLargestTable) +
             " unpacked, more than any feed has; refused";
    return false;
  }
  // Written as a subtraction so that the sum cannot wrap. `*opened` never exceeds kLargestFeed, so
  // the difference is never negative. For example, with 1.5 GiB already opened, a 0.6 GiB table
  // exceeds the 0.5 GiB left and is refused.
  if (size > kLargestFeed - *opened) {
    *error = name + ": the feed's tables come to more than " + GiB(kLargestFeed) +
             " unpacked, more than any feed has; refused";
    return false;
  }
  *opened += size;
  return true;
}

class FileInput : public TableInput {
 public:
  FileInput(std::string name, const std::filesystem::path& file, uint64_t size)
      : name_(std::move(name)), in_(file, std::ios::binary), left_(size) {}
  bool good() const { return in_.good(); }

  // Each read is capped at the bytes still owed from the stated size. gcount gives what actually
  // arrived, so a short last read returns just those bytes.
  int64_t Read(char* out, size_t capacity, std::string* error) override {
    // No further than the size counted against the limits: a file that grows while
    // it is read is not taken in without end.
    if (left_ == 0) {
      // Once the stated size is used up, the table has ended only if the next peek finds end of
      // file; any further byte counts as a change.
      if (in_.peek() == std::char_traits<char>::eof()) return 0;
      *error = name_ + ": changed while it was read";
      return -1;
    }
    in_.read(out, static_cast<std::streamsize>(std::min<uint64_t>(capacity, left_)));
    if (in_.bad()) {
      *error = name_ + ": cannot be read";
      return -1;
    }
    left_ -= static_cast<uint64_t>(in_.gcount());
    return in_.gcount();
  }

 private:
  std::string name_;
  std::ifstream in_;
  uint64_t left_;
};

class FolderSource : public FeedSource {
 public:
  explicit FolderSource(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The error-code overloads keep filesystem failures from throwing. A path that is not a regular
  // file reports absent, with no error.
  std::unique_ptr<TableInput> Open(const std::string& name, bool* present,
                                   std::string* error) override {
    const std::filesystem::path file = folder_ / name;
    std::error_code code;
    *present = std::filesystem::is_regular_file(file, code);
    if (!*present) return nullptr;
    const uintmax_t size = std::filesystem::file_size(file, code);
    if (code) {
      *error = name + ": cannot be read";
      return nullptr;
    }
    // `opened_` accumulates across every table this source opens, so the feed cap covers all
    // tables read from it.
    if (!WithinLimits(name, size, &opened_, error)) return nullptr;
    auto input = std::make_unique<FileInput>(name, file, size);
    if (!input->good()) {
      *error = name + ": cannot be read";
      return nullptr;
    }
    return input;
  }

 private:
  std::filesystem::path folder_;
  uint64_t opened_ = 0;
};

class ZipInput : public TableInput {
 public:
  ZipInput(std::string name, zip_file_t* file, zip_uint64_t size)
      : name_(std::move(name)), file_(file), left_(size) {}
  // The zip file belongs to the archive, so a ZipInput must be destroyed before the ZipSource that
  // opened it.
  ~ZipInput() override { zip_fclose(file_); }

  int64_t Read(char* out, size_t capacity, std::string* error) override {
    const zip_int64_t got = capacity ? zip_fread(file_, out, capacity) : 0;
    // Fewer or more bytes than the directory says, or a failed check, is damage.
    if (got < 0 || static_cast<zip_uint64_t>(got) > left_ || (got == 0 && capacity && left_)) {
      *error = name_ + ": the archive is damaged";
      return -1;
    }
    left_ -= static_cast<zip_uint64_t>(got);
    return got;
  }

 private:
  std::string name_;
  zip_file_t* file_;
  zip_uint64_t left_;
};

class ZipSource : public FeedSource {
 public:
  explicit ZipSource(zip_t* archive) : archive_(archive) {}
  // The archive is opened read-only and is discarded, never written back.
  ~ZipSource() override { zip_discard(archive_); }

  std::unique_ptr<TableInput> Open(const std::string& name, bool* present,
                                   std::string* error) override {
    *present = false;
    // ZIP_FL_NODIR ignores the directory part of entry names, so "feed/stops.txt" matches
    // "stops.txt".
    zip_int64_t index = zip_name_locate(archive_, name.c_str(), ZIP_FL_NODIR);
    if (index < 0) return nullptr;
    *present = true;
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_file_t* file = nullptr;
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
      *error = name + ": cannot be read from the archive";
      return nullptr;
    }
    // The stated size is checked before anything is inflated; ZipInput holds the
    // table to it.
    if (!WithinLimits(name, stat.size, &opened_, error)) return nullptr;
    // Inflation starts only here, after the stated size has passed the limits.
    if (!(file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0))) {
      *error = name + ": cannot be read from the archive";
      return nullptr;
    }
    return std::make_unique<ZipInput>(name, file, stat.size);
  }

 private:
  zip_t* archive_;
  uint64_t opened_ = 0;
};

}  // namespace

std::unique_ptr<FeedSource> OpenFeed(const std::string& path, std::string* error) {
  std::error_code code;
  // A folder is read as loose tables. Any other existing regular file is tried as an archive,
  // whatever its extension.
  if (std::filesystem::is_directory(path, code)) return std::make_unique<FolderSource>(path);
  if (!std::filesystem::is_regular_file(path, code)) {
    *error = path + ": no such feed (a .zip file or a folder)";
    return nullptr;
  }
  int zipError = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &zipError);
  if (!archive) {
    *error = path + ": not a zip archive";
    return nullptr;
  }
  return std::make_unique<ZipSource>(archive);
}

}  // namespace gtfs
