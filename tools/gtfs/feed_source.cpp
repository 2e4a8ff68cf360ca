#include "gtfs/feed_source.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace gtfs {

namespace {

// A table bigger than this is refused rather than exhausting memory.
constexpr uint64_t kMaxTableBytes = 2ull << 30;

class FolderSource : public FeedSource {
 public:
  explicit FolderSource(std::filesystem::path folder) : folder_(std::move(folder)) {}

  bool Read(const std::string& name, std::string* text, bool* present,
            std::string* error) override {
    const std::filesystem::path file = folder_ / name;
    std::error_code code;
    *present = std::filesystem::is_regular_file(file, code);
    if (!*present) return false;
    const uint64_t size = std::filesystem::file_size(file, code);
    if (code || size > kMaxTableBytes) {
      *error = name + ": cannot be read";
      return false;
    }
    std::ifstream in(file, std::ios::binary);
    text->assign(size, '\0');
    if (!in.read(text->data(), static_cast<std::streamsize>(size))) {
      *error = name + ": cannot be read";
      return false;
    }
    return true;
  }

 private:
  std::filesystem::path folder_;
};

class ZipSource : public FeedSource {
 public:
  explicit ZipSource(zip_t* archive) : archive_(archive) {}
  ~ZipSource() override { zip_discard(archive_); }

  bool Read(const std::string& name, std::string* text, bool* present,
            std::string* error) override {
    *present = false;
    zip_int64_t index = zip_name_locate(archive_, name.c_str(), ZIP_FL_NODIR);
    if (index < 0) return false;
    *present = true;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaxTableBytes) {
      *error = name + ": cannot be read from the archive";
      return false;
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
      *error = name + ": cannot be read from the archive";
      return false;
    }
    text->assign(stat.size, '\0');
    zip_int64_t got = stat.size ? zip_fread(file, text->data(), stat.size) : 0;
    zip_fclose(file);
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
      *error = name + ": the archive is damaged";
      return false;
    }
    return true;
  }

 private:
  zip_t* archive_;
};

}  // namespace

std::unique_ptr<FeedSource> OpenFeed(const std::string& path, std::string* error) {
  std::error_code code;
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
