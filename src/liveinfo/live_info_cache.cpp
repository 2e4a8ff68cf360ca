/*
 * Writes and reads the cache page as UTF-16LE bytes, building each character by hand with its low
 * byte first, so the file comes out the same whatever the host's byte order. Writing goes through
 * the beside-map write path and reading through the beside-map read path.
 */
#include "liveinfo/live_info_cache.h"

#include "liveinfo/live_info_texts.h"
#include "platform/beside_map_file.h"
#include "platform/file_io.h"
#include "platform/path.h"

std::string LiveInfoCachePath(std::u16string_view mapFolder, std::u16string_view mapName) {
  std::u16string path(mapFolder);
  for (char16_t c : mapName) path += IsPathSeparator(c) ? u'_' : c;
  path += live::kCacheSuffix;
  return NativePath(path);
}

bool SaveLiveInfoCache(const std::string& path, std::u16string_view page, std::string* error) {
  std::string bytes;
  // Two bytes for the mark, two for each character and two for the closing zero.
  bytes.reserve(2 + (page.size() + 1) * 2);
  bytes += "\xFF\xFE";
  for (char16_t c : page) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  bytes.append(2, '\0');
  const std::string target = BesideMapWritePath(path);
  std::string reason;
  if (WriteFileAtomically(target, bytes, &reason)) return true;
  if (error) *error = SaveFailureText(target, reason);
  return false;
}

bool LoadLiveInfoCache(const std::string& path, std::u16string* page) {
  FileBytes file;
  if (!ReadFileBytes(BesideMapReadPath(path), 0, &file, live::kMaxCacheFileBytes)) return false;
  size_t at = 0;
  if (file.size >= 2 && file.data[0] == 0xFF && file.data[1] == 0xFE) at = 2;
  std::u16string text;
  text.reserve((file.size - at) / 2);
  // An odd last byte is dropped, and a file holding only the mark gives an empty page.
  for (; at + 1 < file.size; at += 2) {
    const char16_t c = static_cast<char16_t>(file.data[at] | (file.data[at + 1] << 8));
    if (c == 0) break;
    text += c;
  }
  *page = std::move(text);
  return true;
}
