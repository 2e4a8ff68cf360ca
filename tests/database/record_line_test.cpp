#include "database/record_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "database/code_page_1252.h"
#include "database/text_fields.h"
#include "platform/wide_text.h"

namespace {

struct Numbers {
  std::vector<int32_t> values;
  std::vector<bool> empty;
  bool operator==(const Numbers& o) const { return values == o.values && empty == o.empty; }
};

// What the loader's per-field reading gives: NextField splits, ParseInt reads.
Numbers Reference(std::u16string line) {
  Numbers n;
  for (char16_t* f = NextField(line.data(), u","); f; f = NextField(nullptr, u",")) {
    n.values.push_back(ParseInt(f));
    n.empty.push_back(*f == 0);
  }
  return n;
}

Numbers Walked(const RecordLine& line) {
  std::vector<int32_t> values(line.length() / 2 + 2);
  uint64_t empty;
  const uint32_t count = line.IntFields(values.data(), static_cast<uint32_t>(values.size()), &empty);
  Numbers n;
  for (uint32_t i = 0; i < count; ++i) {
    n.values.push_back(values[i]);
    n.empty.push_back((empty >> i) & 1);
  }
  return n;
}

// Both forms of a line: code page 1252 bytes where they lie, and UTF-16 units.
void ExpectSameNumbers(const std::string& ascii) {
  const std::u16string wide(ascii.begin(), ascii.end());
  RecordLine bytes, units;
  bytes.SetBytes(reinterpret_cast<const uint8_t*>(ascii.data()), static_cast<uint32_t>(ascii.size()));
  units.SetWide(wide.data(), static_cast<uint32_t>(wide.size()));
  const Numbers expected = Reference(wide);
  EXPECT_EQ(Walked(bytes), expected) << '"' << ascii << '"';
  EXPECT_EQ(Walked(units), expected) << '"' << ascii << '"';
  // And field by field, where each field lies.
  std::vector<std::u16string> fields;
  std::u16string copy = wide;
  for (char16_t* f = NextField(copy.data(), u","); f; f = NextField(nullptr, u",")) fields.emplace_back(f);
  for (RecordLine* line : {&bytes, &units}) {
    std::vector<std::u16string> split;
    for (RecordLine::Field f; line->Next(&f);) split.push_back(wide.substr(f.begin, f.length()));
    EXPECT_EQ(split, fields) << '"' << ascii << '"';
  }
}

TEST(RecordLine, FieldsAndNumbersAsSplittingAndParsingWouldGiveThem) {
  for (const char* line : {"10,1,,50,1,20,2", "", ",", ",,", "a,b,", " -7, +3 ,x5,4x",
                           "\t12\v,-,+,--1,+-2", "2147483647,2147483648,-2147483648,-2147483649",
                           "99999999999999999999,-99999999999999999999", "1,2,3,", "007,0x1F,1e3"})
    ExpectSameNumbers(line);
  // Random lines over the characters that matter to a number or a field; and mostly
  // digits, for runs of every length.
  std::mt19937 random(7);
  for (const std::string alphabet :
       {"0123456789,,,-+ \t\x0b" "a.", "01234567890123456789,:", "abcdefghijklmnopqrstuvwxyz0123456789 ,"}) {
    for (int i = 0; i < 3000; ++i) {
      std::string line(random() % 90, ' ');
      for (char& c : line) c = alphabet[random() % alphabet.size()];
      ExpectSameNumbers(line);
    }
  }
}

TEST(RecordLine, IntFieldsStopAtTheLinesFirstZeroUnit) {
  const std::string text("4,5\0,6", 6);
  RecordLine line;
  line.SetBytes(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
  EXPECT_EQ(Walked(line), (Numbers{{4, 5}, {false, false}}));
}

// Co-ordinates are read through a shortcut for plain decimals; it must give the float
// the general conversion gives (16777217 and -16777219 lie halfway between two floats).
TEST(RecordLine, FloatsAsTheGeneralConversionReadsThem) {
  std::vector<std::string> texts = {"40.512345", "-73.987655", "0", "-0", "-0.0", "+5", "5.", ".5",
                                    "1e3", " 1.5", "1.5 ", "123456789012345", "1234567890123456",
                                    "0.1", "16777217", "-16777219", "3.4028235e38", "nan", "1,5"};
  std::mt19937 random(11);
  char buffer[64];
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 15);
    uint64_t mantissa = random() % 1000000000ull * 1000000ull + random() % 1000000ull;
    std::snprintf(buffer, sizeof buffer, "%llu", static_cast<unsigned long long>(mantissa));
    std::string number = std::string(buffer).substr(0, static_cast<size_t>(digits));
    const size_t point = random() % (number.size() + 1);
    if (point > 0 && point < number.size()) number.insert(point, ".");
    texts.push_back((random() % 2 ? "-" : "") + number);
  }
  for (const std::string& text : texts) {
    RecordLine line;
    line.SetBytes(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
    const float expected = ParseFloat(reinterpret_cast<const uint8_t*>(text.data()),
                                      reinterpret_cast<const uint8_t*>(text.data() + text.size()));
    const float got = line.Float(line.Whole());
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << ": " << got << " " << expected;
  }
}

// Texts are widened sixteen bytes at a time where they are plain ASCII; every byte
// must still come out as code page 1252 says, wherever it lies.
TEST(RecordLine, WidenGivesEachByteItsCodePage1252Character) {
  std::mt19937 random(5);
  for (int i = 0; i < 2000; ++i) {
    std::string text(random() % 70, 'a');
    for (char& c : text) c = static_cast<char>(random() % 8 ? 0x20 + random() % 0x5F : 0x80 + random() % 0x80);
    RecordLine line;
    line.SetBytes(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
    std::u16string wide(text.size(), u'?');
    line.Widen(line.Whole(), wide.data());
    for (size_t k = 0; k < text.size(); ++k)
      ASSERT_EQ(wide[k], CodePage1252ToUnicode(static_cast<uint8_t>(text[k]))) << i << " " << k;
  }
}

}  // namespace
