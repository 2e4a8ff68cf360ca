// SettingsFile: the text form of the settings store, parsed from bytes and written back
// to bytes. UTF-8, one entry per line:
//
//   # comment
//   [Software\Quorvel\Mivo 2]
//   "Last Map Loaded" = string "Metro"
//   "Metro View X" = dword 512
//   "Other" = hex 3 01 a0
//
// Names and strings are quoted with \" \\ \n \r \t and \uXXXX escapes, so any UTF-16
// text (lone surrogates included) survives. A line that does not parse is kept as it is
// and reads as missing; a later line for the same name wins over an earlier one. Setting
// a value rewrites only its own line, so comments and hand edits stay.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.h"

class SettingsFile {
 public:
  // Takes any bytes; never fails (an unreadable line is only remembered as text).
  void Parse(std::string_view bytes);
  std::string Serialize() const;

  bool HasKey(std::u16string_view key) const;
  void AddKey(std::u16string_view key);
  // The last readable value of that name under the key.
  bool Find(std::u16string_view key, std::u16string_view name, SettingValue* out) const;
  // Replaces the value's line, or appends one to the key (adding the key if needed).
  void Set(std::u16string_view key, std::u16string_view name, const SettingValue& value);

  // One value line as Serialize writes it.
  static std::string FormatValueLine(std::u16string_view name, const SettingValue& value);

 private:
  enum class Kind { kOther, kKey, kValue };
  struct Line {
    std::string text;
    Kind kind = Kind::kOther;
    std::u16string key;  // the key this line belongs to (kKey: its own name)
    bool inKey = false;  // false for lines before the first key header
    std::u16string name;
    SettingValue value;
  };
  std::vector<Line> lines_;
};
