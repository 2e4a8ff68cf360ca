/*
 * Builds the catalogue by walking a folder tree. Scanner lists each folder once and makes a CMap
 * for every regular ".dab" file whose name survives the UTF-8 to UTF-16 round trip. It keeps only
 * maps whose name was read, then descends into subfolders. Filling stays gapless from slot
 * `count`, which CountMaps relies on.
 */
#include "database/map_catalogue.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/directory.h"
#include "platform/wide_text.h"

namespace {

constexpr size_t kMaxPathChars = kPathChars - 1;  // 259

bool IsDatabaseName(const std::string& name) {
  if (name.size() < 4) return false;
  const char* ext = name.c_str() + name.size() - 4;
  // OR-ing 0x20 folds ASCII capitals to small letters, so ".DAB" and ".Dab" pass too.
  return ext[0] == '.' && (ext[1] | 0x20) == 'd' && (ext[2] | 0x20) == 'a' &&
         (ext[3] | 0x20) == 'b';
}

// A name the UTF-16 paths can carry there and back; others could not be opened again.
bool RoundTrips(const std::string& name) { return ToUtf8(FromUtf8(name)) == name; }

class Scanner {
 public:
  Scanner(MapCatalogue& catalogue, int max) : catalogue_(catalogue), max_(max) {}

  int Scan(const std::u16string& folder, int count) {
    uint64_t device, inode;
    if (!FolderIdentity(NativePath(folder), &device, &inode)) return count;
    // The insert fails for a device and inode already seen, so a folder reached again is not
    // listed twice and link loops end.
    if (!visited_.insert({device, inode}).second) return count;
    std::vector<DirectoryEntry> entries;
    if (!ListDirectory(NativePath(folder), &entries)) return count;

    for (const DirectoryEntry& entry : entries) {
      if (count >= max_) return count;
      // Only regular files: opening a pipe named like a database would wait forever.
      if (!entry.isFile || !IsDatabaseName(entry.name) || !RoundTrips(entry.name)) continue;
      std::u16string path = folder + FromUtf8(entry.name);
      if (path.size() > kMaxPathChars) continue;
      auto map = std::make_unique<CMap>(path.c_str());
      // An unread name leaves mapName empty; that map is freed here, not stored.
      if (map->mapName[0]) catalogue_[count++] = std::move(map);
    }
    // Subfolders come after all of this folder's files, so its own maps take the earlier slots.
    for (const DirectoryEntry& entry : entries) {
      if (count >= max_) return count;
      if (!entry.isFolder || !RoundTrips(entry.name)) continue;
      std::u16string sub = folder + FromUtf8(entry.name) + u"/";
      if (sub.size() > kMaxPathChars) continue;
      count = Scan(sub, count);
    }
    return count;
  }

 private:
  MapCatalogue& catalogue_;
  int max_;
  std::set<std::pair<uint64_t, uint64_t>> visited_;
};

}  // namespace

int ScanForMaps(const char16_t* folder, MapCatalogue& catalogue, int count, int max) {
  if (max > kMaxMaps) max = kMaxMaps;
  // With max capped at kMaxMaps, catalogue_[count] stays inside the array.
  if (count < 0 || count >= max || !folder || !*folder) return count;
  std::u16string start(folder);
  // The check above guarantees start is non-empty, so back() is valid.
  if (start.back() != u'/' && start.back() != u'\\') start += u'/';
  if (start.size() > kMaxPathChars) return count;
  return Scanner(catalogue, max).Scan(start, count);
}

int CountMaps(const MapCatalogue& catalogue) {
  int count = 0;
  while (count < kMaxMaps && catalogue[count]) ++count;
  return count;
}

CMap* FindMapByName(const MapCatalogue& catalogue, const char16_t* name) {
  for (const auto& map : catalogue)
    if (map && TextEquals(map->mapName, name)) return map.get();
  return nullptr;
}
