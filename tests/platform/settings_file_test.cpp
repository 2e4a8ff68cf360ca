/*
 * Tests SettingsFile, the text form the settings are kept in. Values go through Set, Serialize and
 * Parse unchanged for many kinds of name and value, and common values are written as readable
 * dword, string and hex lines. Each malformed line is rejected alone, and keys separate values.
 * Untouched lines and comments keep their place, a second serialisation matches the first, and
 * random input never stops a later value from reading back.
 */
#include "platform/settings_file.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr char16_t kKey[] = u"Software\\Quorvel\\Mivo 2";

// Four little-endian bytes, the form in which a dword value is stored.
SettingValue Dword(uint32_t n) {
  SettingValue v;
  v.type = kSettingTypeDword;
  for (int k = 0; k < 4; ++k) v.bytes += static_cast<char>((n >> (8 * k)) & 0xFF);
  return v;
}

// UTF-16 code units low byte first, then a two-byte zero terminator; "ab" gives a, 0, b, 0, 0, 0.
SettingValue Text(std::u16string_view text) {
  SettingValue v;
  v.type = kSettingTypeString;
  for (char16_t c : text) v.bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  v.bytes.append(2, '\0');
  return v;
}

SettingValue Raw(uint32_t type, std::string bytes) { return SettingValue{type, std::move(bytes)}; }

// Writes the value, serialises, parses the text again and reads it back.
SettingValue RoundTrip(std::u16string_view name, const SettingValue& value) {
  SettingsFile file;
  file.Set(kKey, name, value);
  SettingsFile reread;
  reread.Parse(file.Serialize());
  SettingValue out{99, "untouched"};
  EXPECT_TRUE(reread.Find(kKey, name, &out)) << file.Serialize();
  return out;
}

TEST(SettingsFileTest, ValuesAndNamesSurviveTheTextForm) {
  // The names include quotes, backslashes, line breaks, control characters, non-Latin text, an
  // unpaired surrogate, an empty name, and names that look like a comment or a key; each must come
  // back with the same type and bytes.
  struct Case {
    std::u16string name;
    SettingValue value;
  } cases[] = {
      {u"Metro View X", Dword(512)},
      {u"Zero", Dword(0)},
      {u"Negative", Dword(0xFFFFFFF6u)},  // -10 as the program stores it
      {u"Empty text", Text(u"")},
      {u"Quotes \"and\" \\ backslash", Text(u"a \"quoted\" \\ text")},
      {u"Slash/Back\\slash = equals [bracket]", Text(u"x=y")},
      {u"Line\nbreak\rand\ttab\x01", Text(u"two\nlines")},
      {u"Stra\u00dfe \u6771\u4eac", Text(u"\u00e9\u00e8 \U0001F68C")},
      {u"Lone \xD800 surrogate", Text(u"\xDC00 tail")},
      {u"# not a comment", Dword(1)},
      {u" [not a key]", Dword(2)},
      {u"", Dword(3)},
      // Bytes that are no plain text or number keep their exact form.
      {u"Odd string", Raw(kSettingTypeString, std::string("a\0b", 3))},
      {u"Unterminated", Raw(kSettingTypeString, std::string("a\0b\0", 4))},
      {u"Inner zero", Raw(kSettingTypeString, std::string("a\0\0\0b\0\0\0", 8))},
      {u"Short dword", Raw(kSettingTypeDword, std::string("\x01\x02", 2))},
      {u"Other type", Raw(3, std::string("\x00\xff\x10", 3))},
      {u"No bytes", Raw(7, "")},
  };
  for (const Case& c : cases) {
    SettingValue out = RoundTrip(c.name, c.value);
    // Both type and bytes are compared, so an odd value must keep its exact form rather than be
    // turned into a dword or string line that changes either.
    EXPECT_EQ(out.type, c.value.type);
    EXPECT_EQ(out.bytes, c.value.bytes);
  }
}

TEST(SettingsFileTest, CommonValuesAreWrittenReadably) {
  // Dwords are written in decimal and strings as quoted UTF-8 with backslash escapes. Other types
  // become "hex", the type number, and then each byte as two lowercase digits.
  EXPECT_EQ(SettingsFile::FormatValueLine(u"Metro View X", Dword(512)),
            "\"Metro View X\" = dword 512");
  EXPECT_EQ(SettingsFile::FormatValueLine(u"Last Map Loaded", Text(u"Caf\u00e9 \"M\"")),
            "\"Last Map Loaded\" = string \"Caf\xC3\xA9 \\\"M\\\"\"");
  EXPECT_EQ(SettingsFile::FormatValueLine(u"x", Raw(3, "\x01\xa0")), "\"x\" = hex 3 01 a0");
}

TEST(SettingsFileTest, UnreadableLinesReadAsMissingAndOthersStillRead) {
  // Each line is malformed: a missing, negative or too large number (4294967296 is one past the
  // 32-bit maximum), trailing text, an unclosed or missing quote, a bad hex byte, an unknown type,
  // a missing '=', a bad escape or invalid UTF-8.
  const char* bad[] = {
      "\"a\" = dword",
      "\"a\" = dword -1",
      "\"a\" = dword 4294967296",
      "\"a\" = dword 12x",
      "\"a\" = dword 1 2",
      "\"a\" = string \"open",
      "\"a\" = string unquoted",
      "\"a\" = hex",
      "\"a\" = hex 1 0",
      "\"a\" = hex 1 zz",
      "\"a\" = float 1.5",
      "\"a\" dword 1",
      "\"a = dword 1",
      "a = dword 1",
      "\"\\q\" = dword 1",
      "\"\\u12\" = dword 1",
      "\"\xC3\" = dword 1",          // cut UTF-8
      "\"\xC0\xAF\" = dword 1",      // overlong
      "\"\xED\xA0\x80\" = dword 1",  // a surrogate in UTF-8
      "\"a\" = string \"\xFF\"",
  };
  for (const char* line : bad) {
    SettingsFile file;
    // A good value comes before each bad line and must still read, so one bad line cannot spoil
    // the rest.
    file.Parse(std::string("[Software\\Quorvel\\Mivo 2]\n\"good\" = dword 7\n") + line + "\n");
    SettingValue out{99, "untouched"};
    EXPECT_FALSE(file.Find(kKey, u"a", &out)) << line;
    EXPECT_EQ(out.type, 99u) << line;
    EXPECT_TRUE(file.Find(kKey, u"good", &out)) << line;
    EXPECT_EQ(out.bytes, Dword(7).bytes);
  }
}

TEST(SettingsFileTest, KeysSeparateValuesAndLaterLinesWin) {
  SettingsFile file;
  // A byte-order mark at the start and CRLF endings; the first value comes before any key and
  // belongs to none, and a name that appears twice takes its last value.
  file.Parse(
      "\xEF\xBB\xBF\"before any key\" = dword 1\r\n"
      "[Other]\r\n\"x\" = dword 2\r\n"
      "[Software\\Quorvel\\Mivo 2]\r\n\"x\" = dword 3\r\n\"x\" = dword 4\r\n");
  SettingValue out;
  EXPECT_FALSE(file.Find(kKey, u"before any key", &out));
  ASSERT_TRUE(file.Find(u"Other", u"x", &out));
  EXPECT_EQ(out.bytes, Dword(2).bytes);
  ASSERT_TRUE(file.Find(kKey, u"x", &out));
  EXPECT_EQ(out.bytes, Dword(4).bytes);
  EXPECT_TRUE(file.HasKey(kKey));
  // HasKey matches whole key names, not a prefix of one.
  EXPECT_FALSE(file.HasKey(u"Software"));
}

TEST(SettingsFileTest, SettingAValueKeepsEveryOtherLine) {
  SettingsFile file;
  file.Parse(
      "# my notes\n"
      "[Software\\Quorvel\\Mivo 2]\n"
      "\"a\" = dword 1\n"
      "garbage that is kept\n"
      "\"b\" = dword 2\n"
      "\n"
      "[Other]\n"
      "\"c\" = dword 3\n");
  // Set replaces a line in place and adds a new name after the key's last value, before the blank
  // line; a key not yet present becomes a new section at the end.
  file.Set(kKey, u"a", Dword(10));
  file.Set(kKey, u"new", Dword(11));
  file.Set(u"Third", u"d", Dword(12));
  EXPECT_EQ(file.Serialize(),
            "# my notes\n"
            "[Software\\Quorvel\\Mivo 2]\n"
            "\"a\" = dword 10\n"
            "garbage that is kept\n"
            "\"b\" = dword 2\n"
            "\"new\" = dword 11\n"
            "\n"
            "[Other]\n"
            "\"c\" = dword 3\n"
            "[Third]\n"
            "\"d\" = dword 12\n");
}

// Written and read again, a file reads the same: lines with stray carriage returns and
// doubled byte-order marks too, whose values are still found.
TEST(SettingsFileTest, WritingWhatWasReadIsStable) {
  // Inputs with stray carriage returns, lines holding only CR, and a doubled byte-order mark;
  // after one serialisation the text must stay the same.
  for (const char* bytes : {"[K]\r\r\n\"a\" = dword 1\r\n", "[K]\n\"a\" = dword 1\r\r\r",
                            "# note\r\r\n\r\n[K]\r\n\"a\" = dword 1\n",
                            "\xEF\xBB\xBF\xEF\xBB\xBF[K]\n\"a\" = dword 1\n"}) {
    SettingsFile file;
    file.Parse(bytes);
    const std::string first = file.Serialize();
    SettingsFile again;
    again.Parse(first);
    EXPECT_EQ(again.Serialize(), first) << bytes;
    SettingValue out;
    ASSERT_TRUE(again.Find(u"K", u"a", &out)) << bytes;
    EXPECT_EQ(out.bytes, Dword(1).bytes);
  }
}

TEST(SettingsFileTest, RandomBytesNeverBreakParsing) {
  // A fixed seed makes any failure repeat; the alphabet is built from the format's own characters
  // and words.
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    int size = static_cast<int>(random() % 200);
    const char alphabet[] = "[]\"\\=un0123 dwordstringhex\n\r\t\xC3\xA9\xFF";
    // sizeof(alphabet) - 1 leaves out the terminating zero.
    for (int i = 0; i < size; ++i) bytes += alphabet[random() % (sizeof(alphabet) - 1)];
    SettingsFile file;
    file.Parse(bytes);
    SettingValue out;
    file.Find(kKey, u"a", &out);
    // Whatever the input, a value that is set and written out must be found again after reparsing.
    file.Set(kKey, u"a", Dword(1));
    SettingsFile again;
    again.Parse(file.Serialize());
    ASSERT_TRUE(again.Find(kKey, u"a", &out)) << bytes;
    EXPECT_EQ(out.bytes, Dword(1).bytes);
  }
}

}  // namespace
