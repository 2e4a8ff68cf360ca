// Small map databases written on the fly: a test states the lines it needs and loads
// them as the viewer would.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "database/map.h"
#include "platform/wide_text.h"
#include "support/temp_dir.h"

// The lines joined with CR LF, as database files end their lines.
inline std::string DabText(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// The text (UTF-8 in the test source) as a UTF-16 file with its byte-order mark.
inline std::string Utf16File(std::string_view utf8, bool bigEndian) {
  std::u16string units = FromUtf8(utf8);
  std::string bytes = bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE");
  for (char16_t unit : units) {
    char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// The first location of any category with this name (UTF-8), or null.
inline Location* LocationNamed(const CMap& map, std::string_view name) {
  for (Category* c = map.firstCategory; c; c = c->next)
    for (Location* l = c->firstLocation; l; l = l->next)
      if (l->name && ToUtf8(l->name) == name) return l;
  return nullptr;
}

// A map database file in its own folder, and the CMap for it.
class MapFixture {
 public:
  explicit MapFixture(std::string_view bytes, std::string_view fileName = "map.DAB") {
    path_ = dir_.Write(fileName, bytes);
    map_ = std::make_unique<CMap>(FromUtf8(path_).c_str());
  }
  // Loads the database; true on success.
  bool Load(const char16_t* requested = nullptr) { return map_->LoadDatabase(requested) == 1; }
  CMap& map() { return *map_; }
  std::string error() const { return ToUtf8(map_->errorText); }
  const TempDir& dir() const { return dir_; }
  const std::string& path() const { return path_; }

 private:
  TempDir dir_;
  std::string path_;
  std::unique_ptr<CMap> map_;
};
