/*
 * Holds a text settings file as its list of lines, so that a save writes every untouched line back
 * as it was read, comments and unreadable lines included. Parse tags each line as a "[KEY]"
 * header, a value line under a header, or other text, and records the key it falls under. Find and
 * Set work on those tags, Set formatting only the line it writes, and Serialize joins the kept
 * texts. A 4-byte dword and a zero-terminated UTF-16LE string get readable forms; every other
 * value is written as hex with its type number.
 */
#include "platform/settings_file.h"

#include <charconv>
#include <cstdint>

#include "platform/wide_text.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendUnitEscape(std::string& out, char16_t c) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(c >> shift) & 0xF];
}

void AppendQuoted(std::string& out, std::u16string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    switch (c) {
      case u'"':
        out += "\\\"";
        continue;
      case u'\\':
        out += "\\\\";
        continue;
      case u'\n':
        out += "\\n";
        continue;
      case u'\r':
        out += "\\r";
        continue;
      case u'\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
      AppendUnitEscape(out, c);
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
               text[i + 1] <= 0xDFFF) {
      // A valid pair becomes one four-byte UTF-8 character: D83D DE00 gives 0x10000 + 0x3D * 1024
      // + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((uint32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      AppendUnitEscape(out, c);  // a lone surrogate has no UTF-8 form
    } else {
      AppendUtf8(out, c);
    }
  }
  out += '"';
}

// Reads one UTF-8 character strictly (no overlong forms, no surrogates).
bool DecodeUtf8(std::string_view s, size_t* pos, uint32_t* out) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  size_t i = *pos;
  uint8_t b0 = byte(i);
  int extra;
  uint32_t c, minimum;
  // The lead byte fixes the count of continuation bytes and the smallest value that length may
  // carry.
  if (b0 < 0x80) {
    *out = b0;
    *pos = i + 1;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, c = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07, minimum = 0x10000;
  } else {
    return false;
  }
  // Fails unless the lead byte and all its continuation bytes lie before the end of s.
  if (s.size() - i <= static_cast<size_t>(extra)) return false;
  for (int k = 1; k <= extra; ++k) {
    uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) return false;
    c = (c << 6) | (b & 0x3F);
  }
  // C0 80 decodes to 0, which is below the two-byte minimum of 0x80, so it is refused as overlong;
  // encoded surrogates are refused too.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  *out = c;
  *pos = i + 1 + extra;
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Parses a quoted text starting at *pos (which must be at the opening quote).
bool ParseQuoted(std::string_view s, size_t* pos, std::u16string* out) {
  size_t i = *pos;
  if (i >= s.size() || s[i] != '"') return false;
  ++i;
  out->clear();
  while (i < s.size()) {
    char c = s[i];
    if (c == '"') {
      *pos = i + 1;
      return true;
    }
    if (c == '\\') {
      if (++i >= s.size()) return false;
      switch (s[i]) {
        case '"':
          *out += u'"';
          break;
        case '\\':
          *out += u'\\';
          break;
        case 'n':
          *out += u'\n';
          break;
        case 'r':
          *out += u'\r';
          break;
        case 't':
          *out += u'\t';
          break;
        case 'u': {
          // Four hex digits must follow the 'u' before the end of s.
          if (s.size() - i <= 4) return false;
          uint32_t unit = 0;
          for (int k = 1; k <= 4; ++k) {
            int v = HexValue(s[i + k]);
            if (v < 0) return false;
            unit = (unit << 4) | static_cast<uint32_t>(v);
          }
          *out += static_cast<char16_t>(unit);
          i += 4;
          break;
        }
        default:
          return false;
      }
      ++i;
      continue;
    }
    uint32_t code;
    if (!DecodeUtf8(s, &i, &code)) return false;
    // Characters above U+FFFF are split into a surrogate pair, the reverse of the joining in
    // AppendQuoted.
    if (code >= 0x10000) {
      *out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      *out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      *out += static_cast<char16_t>(code);
    }
  }
  // Running out of bytes without a closing quote fails.
  return false;
}

void SkipSpaces(std::string_view s, size_t* pos) {
  while (*pos < s.size() && (s[*pos] == ' ' || s[*pos] == '\t')) ++*pos;
}

std::string_view NextWord(std::string_view s, size_t* pos) {
  SkipSpaces(s, pos);
  size_t start = *pos;
  while (*pos < s.size() && s[*pos] != ' ' && s[*pos] != '\t') ++*pos;
  return s.substr(start, *pos - start);
}

bool ParseUnsigned(std::string_view word, uint32_t* out) {
  if (word.empty()) return false;
  // from_chars takes no sign or leading spaces and fails on values above UINT32_MAX, and the whole
  // word must be used, so "12x" is refused.
  auto result = std::from_chars(word.data(), word.data() + word.size(), *out, 10);
  return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

std::string Utf16Bytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve((text.size() + 1) * 2);
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  bytes += '\0';
  bytes += '\0';
  return bytes;
}

// The text of a string value when its bytes are exactly a UTF-16LE text with one
// terminating zero at the end; other byte runs are written as hex.
bool AsPlainString(const std::string& bytes, std::u16string* text) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
  text->clear();
  // Every unit but the last must be non-zero: "A" stored as 41 00 00 00 passes, while 41 00 00 00
  // 00 00 fails on its second unit.
  for (size_t i = 0; i + 2 < bytes.size(); i += 2) {
    char16_t c = static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                       (static_cast<uint8_t>(bytes[i + 1]) << 8));
    if (c == 0) return false;
    *text += c;
  }
  return bytes[bytes.size() - 2] == 0 && bytes[bytes.size() - 1] == 0;
}

// "name" = FORM, where FORM is `dword N`, `string "text"` or `hex TYPE XX XX ...`.
bool ParseValueLine(std::string_view s, std::u16string* name, SettingValue* value) {
  size_t pos = 0;
  SkipSpaces(s, &pos);
  if (!ParseQuoted(s, &pos, name)) return false;
  SkipSpaces(s, &pos);
  if (pos >= s.size() || s[pos] != '=') return false;
  ++pos;
  std::string_view form = NextWord(s, &pos);
  if (form == "dword") {
    uint32_t number;
    if (!ParseUnsigned(NextWord(s, &pos), &number)) return false;
    value->type = kSettingTypeDword;
    value->bytes.assign(4, '\0');
    // Stored least significant byte first: 258 becomes 02 01 00 00.
    for (int k = 0; k < 4; ++k) value->bytes[k] = static_cast<char>((number >> (8 * k)) & 0xFF);
  } else if (form == "string") {
    SkipSpaces(s, &pos);
    std::u16string text;
    if (!ParseQuoted(s, &pos, &text)) return false;
    value->type = kSettingTypeString;
    value->bytes = Utf16Bytes(text);
  } else if (form == "hex") {
    // The type number comes first; the bytes then follow as two-digit words until the line ends.
    if (!ParseUnsigned(NextWord(s, &pos), &value->type)) return false;
    value->bytes.clear();
    for (std::string_view word = NextWord(s, &pos); !word.empty(); word = NextWord(s, &pos)) {
      if (word.size() != 2 || HexValue(word[0]) < 0 || HexValue(word[1]) < 0) return false;
      value->bytes += static_cast<char>(HexValue(word[0]) * 16 + HexValue(word[1]));
    }
  } else {
    return false;
  }
  SkipSpaces(s, &pos);
  // Any trailing text other than spaces or tabs means the line is not a value line.
  return pos == s.size();
}

// [KEY]: the key runs to the last "]" of the line.
bool ParseKeyLine(std::string_view s, std::u16string* key) {
  size_t pos = 0;
  SkipSpaces(s, &pos);
  if (pos >= s.size() || s[pos] != '[') return false;
  // Only spaces or tabs may follow the last "]"; everything between the first "[" and that "]",
  // further brackets included, is the key.
  size_t close = s.rfind(']');
  if (close == std::string_view::npos || close <= pos) return false;
  for (size_t k = close + 1; k < s.size(); ++k)
    if (s[k] != ' ' && s[k] != '\t') return false;
  key->clear();
  for (size_t i = pos + 1; i < close;) {
    uint32_t code;
    // Each key character must fit in one UTF-16 unit, so a key never holds a surrogate pair.
    if (!DecodeUtf8(s, &i, &code) || code >= 0x10000) return false;
    *key += static_cast<char16_t>(code);
  }
  return true;
}

std::string FormatKeyLine(std::u16string_view key) {
  std::string line = "[";
  for (char16_t c : key) AppendUtf8(line, c);
  return line + "]";
}

}  // namespace

void SettingsFile::Parse(std::string_view bytes) {
  lines_.clear();
  // An editor's byte-order mark, or several: one kept would be dropped by the next read.
  while (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::u16string currentKey;
  bool inKey = false;
  size_t start = 0;
  // A final "\n" starts no extra line, and Serialize ends every line with one, so a file without a
  // final newline gains one on the next save.
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(start, end - start);
    // Every carriage return at the end, not one: a line kept with one would come back
    // shorter from the next read, and the file would change with every save.
    while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    start = end + 1;

    Line line;
    line.text = std::string(text);
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos || text[first] == '#' || text[first] == ';') {
      // blank or comment
    } else if (ParseKeyLine(text, &line.key)) {
      line.kind = Kind::kKey;
      currentKey = line.key;
      inKey = true;
    } else if (inKey && ParseValueLine(text, &line.name, &line.value)) {
      line.kind = Kind::kValue;
    }
    // Every line, not only value lines, records the key it falls under; lines before the first
    // header get an empty key and inKey false.
    if (line.kind != Kind::kKey) line.key = currentKey;
    line.inKey = inKey;
    lines_.push_back(std::move(line));
  }
}

std::string SettingsFile::Serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += '\n';
  }
  return out;
}

bool SettingsFile::HasKey(std::u16string_view key) const {
  for (const Line& line : lines_)
    if (line.kind == Kind::kKey && line.key == key) return true;
  return false;
}

// Adds the header only when it is missing, and always at the end of the file.
void SettingsFile::AddKey(std::u16string_view key) {
  if (HasKey(key)) return;
  Line line;
  line.text = FormatKeyLine(key);
  line.kind = Kind::kKey;
  line.key = std::u16string(key);
  line.inKey = true;
  lines_.push_back(std::move(line));
}

bool SettingsFile::Find(std::u16string_view key, std::u16string_view name,
                        SettingValue* out) const {
  // Searching from the end makes the last of several duplicate value lines win.
  for (size_t i = lines_.size(); i > 0; --i) {
    const Line& line = lines_[i - 1];
    if (line.kind == Kind::kValue && line.inKey && line.key == key && line.name == name) {
      *out = line.value;
      return true;
    }
  }
  return false;
}

void SettingsFile::Set(std::u16string_view key, std::u16string_view name,
                       const SettingValue& value) {
  Line line;
  line.text = FormatValueLine(name, value);
  line.kind = Kind::kValue;
  line.key = std::u16string(key);
  line.inKey = true;
  line.name = std::u16string(name);
  line.value = value;
  // Replace the line that Find would read, so the new value is the one read back.
  for (size_t i = lines_.size(); i > 0; --i) {
    Line& old = lines_[i - 1];
    if (old.kind == Kind::kValue && old.inKey && old.key == key && old.name == name) {
      old = std::move(line);
      return;
    }
  }
  // AddKey does nothing when a header for the key already exists; otherwise it appends one, and
  // the value goes right after it.
  AddKey(key);
  // After the last value of the key's last section, else right after its header.
  size_t at = lines_.size();
  for (size_t i = lines_.size(); i > 0; --i) {
    const Line& l = lines_[i - 1];
    if (l.kind == Kind::kKey && l.key == key) {
      at = i;
      // With lines [A], a value of A, a comment, then [B], the new value goes after A's value and
      // before the comment.
      for (size_t k = i; k < lines_.size() && lines_[k].kind != Kind::kKey; ++k)
        if (lines_[k].kind == Kind::kValue) at = k + 1;
      break;
    }
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

std::string SettingsFile::FormatValueLine(std::u16string_view name, const SettingValue& value) {
  std::string line;
  AppendQuoted(line, name);
  line += " = ";
  std::u16string text;
  // The dword form is chosen only for exactly four bytes; other sizes of the same type fall
  // through to hex.
  if (value.type == kSettingTypeDword && value.bytes.size() == 4) {
    uint32_t number = 0;
    // Rebuilds the little-endian number: bytes 02 01 00 00 give 258.
    for (int k = 3; k >= 0; --k) number = (number << 8) | static_cast<uint8_t>(value.bytes[k]);
    line += "dword " + std::to_string(number);
  } else if (value.type == kSettingTypeString && AsPlainString(value.bytes, &text)) {
    line += "string ";
    AppendQuoted(line, text);
  } else {
    line += "hex " + std::to_string(value.type);
    // Each byte is written as two lower-case hex digits after a space, which ParseValueLine reads
    // back as words.
    for (char b : value.bytes) {
      line += ' ';
      line += kHexDigits[static_cast<uint8_t>(b) >> 4];
      line += kHexDigits[static_cast<uint8_t>(b) & 0xF];
    }
  }
  return line;
}
