/*
 * Chooses between a file kept beside a map and its copy under the user's data folder. UserCopyOf
 * builds the copy's path from the file's absolute, normalized path. Reading and writing both
 * prefer a copy that already exists, and writing also falls back to the copy when the map's folder
 * is not writable.
 */
#include "platform/beside_map_file.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/config_dir.h"

namespace {

bool Exists(const std::string& path) {
  std::error_code ignored;
  return !path.empty() && std::filesystem::exists(path, ignored);
}

}  // namespace

std::string UserCopyOf(const std::string& besideMap) {
  const std::string data = UserDataFolder();
  if (data.empty() || besideMap.empty()) return std::string();
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(besideMap, error);
  if (error) return std::string();
  // relative_path drops the root "/", so the map's folders nest under ours.
  return (std::filesystem::path(data) / kBesideMapsFolder /
          absolute.lexically_normal().relative_path())
      .string();
}

std::string BesideMapReadPath(const std::string& besideMap) {
  const std::string copy = UserCopyOf(besideMap);
  return Exists(copy) ? copy : besideMap;
}

std::string BesideMapWritePath(const std::string& besideMap) {
  const std::string copy = UserCopyOf(besideMap);
  if (copy.empty()) return besideMap;
  // With no copy yet, the map's own file is kept when its folder grants write access; a bare name
  // such as "places.db" has an empty parent, so "." is checked instead.
  if (!Exists(copy)) {
    const std::string folder = std::filesystem::path(besideMap).parent_path().string();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0) return besideMap;
  }
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(copy).parent_path(), ignored);
  return copy;
}
