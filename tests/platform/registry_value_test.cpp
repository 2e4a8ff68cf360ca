/*
 * Tests AccessRegistryValue and its dword and text helpers against an in-memory store set up for
 * each test, plus UnsavedSettingsStore, which reads from another store but keeps its writes to
 * itself. Values are kept as raw little-endian bytes under kRegistryKey, and their stored type is
 * never checked on reading.
 */
#include "platform/registry_value.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/unsaved_settings_store.h"
#include "support/memory_settings_store.h"

namespace {

class RegistryValueTest : public ::testing::Test {
 protected:
  MemorySettingsStore store_;
  // Built from &store_, so it must be declared after store_ to be constructed after it.
  ScopedSettingsStore scope_{&store_};
};

TEST_F(RegistryValueTest, WriteKeepsTypeAndSizeUnderTheApplicationKey) {
  // Size 6 is "ab" plus its terminator in two-byte units: 3 × 2.
  uint32_t type = kSettingTypeString, size = 6;
  char16_t ab[] = u"ab";
  ASSERT_EQ(AccessRegistryValue(SETTING_WRITE, u"Name", &type, ab, &size), 1);
  const SettingValue& stored = store_.values.at({kRegistryKey, u"Name"});
  EXPECT_EQ(stored.type, kSettingTypeString);
  // The stored bytes are little-endian UTF-16: 'a', 0, 'b', 0, then a zero unit.
  EXPECT_EQ(stored.bytes, std::string("a\0b\0\0\0", 6));

  char16_t text[8] = u"xxxxxxx";
  // readSize goes in as the buffer capacity of 16 bytes and comes back as the stored size of 6.
  uint32_t readType = 0, readSize = sizeof(text);
  ASSERT_EQ(AccessRegistryValue(SETTING_READ, u"Name", &readType, text, &readSize), 1);
  EXPECT_EQ(readType, kSettingTypeString);
  EXPECT_EQ(readSize, 6u);
  EXPECT_EQ(std::u16string(text), u"ab");
}

TEST_F(RegistryValueTest, ReadThatFailsChangesNothing) {
  ASSERT_EQ(WriteTextValue(u"Long", u"abcdef"), 1);  // 14 bytes
  struct Case {
    const char16_t* name;
    uint32_t bufferSize;
  } cases[] = {{u"Missing", 64}, {u"Long", 13}, {u"Long", 0}};
  for (const Case& c : cases) {
    uint8_t buffer[64];
    std::memset(buffer, 0x5A, sizeof(buffer));
    uint32_t type = 77, size = c.bufferSize;
    // On failure the type, the size and every buffer byte stay as they were given.
    EXPECT_EQ(AccessRegistryValue(SETTING_READ, c.name, &type, buffer, &size), 0);
    EXPECT_EQ(type, 77u);
    EXPECT_EQ(size, c.bufferSize);
    for (uint8_t b : buffer) ASSERT_EQ(b, 0x5A);
  }
  uint8_t buffer[14];
  uint32_t type = 0, size = 14;
  // With exactly 14 bytes the same read succeeds, so 13 failed only because the buffer was too
  // small.
  EXPECT_EQ(AccessRegistryValue(SETTING_READ, u"Long", &type, buffer, &size), 1);
}

TEST_F(RegistryValueTest, StoredTypeIsNotCompared) {
  ASSERT_EQ(WriteTextValue(u"Short text", u"A"), 1);  // 4 bytes: 'A', 0, 0, 0
  int32_t number = -1;
  // A dword read takes the first 4 stored bytes whatever their type: 'A' and three zeros give 65.
  ASSERT_EQ(ReadDwordValue(u"Short text", &number), 1);
  EXPECT_EQ(number, 65);
  ASSERT_EQ(WriteDwordValue(u"Number", 0x00420041), 1);  // reads as "AB"
  char16_t text[4] = u"zzz";
  // Capacity is 4 characters and the byte limit 8; the 4 stored bytes 41 00 42 00 have no
  // terminator, and the read adds one.
  ASSERT_EQ(ReadTextValue(u"Number", text, 4, 8), 1);
  EXPECT_EQ(std::u16string(text), u"AB");
}

TEST_F(RegistryValueTest, DwordsRoundTripWithSign) {
  // The extreme values check that negative numbers survive as their 32-bit pattern.
  for (int32_t value : {0, 1, -1, 100, INT32_MIN, INT32_MAX}) {
    ASSERT_EQ(WriteDwordValue(u"n", value), 1);
    int32_t back = 12345;
    ASSERT_EQ(ReadDwordValue(u"n", &back), 1);
    EXPECT_EQ(back, value);
  }
  // Every dword is stored as exactly 4 bytes.
  EXPECT_EQ(store_.values.at({kRegistryKey, u"n"}).bytes.size(), 4u);
}

TEST_F(RegistryValueTest, TextReadsAreBoundedAndTerminated) {
  // A hand-made value of 6 characters with no terminating zero.
  store_.values[{kRegistryKey, u"Raw"}] =
      SettingValue{kSettingTypeString, std::string("a\0b\0c\0d\0e\0f\0", 12)};
  char16_t text[8];
  std::fill(std::begin(text), std::end(text), u'#');
  // 12 bytes are within the 16-byte limit; the read adds the missing zero after 6 characters in
  // the 8-character buffer.
  ASSERT_EQ(ReadTextValue(u"Raw", text, 8, 16), 1);
  EXPECT_EQ(std::u16string(text), u"abcdef");
  // Too long for the read limit: missing.
  EXPECT_EQ(ReadTextValue(u"Raw", text, 8, 10), 0);
  // Exactly filling the buffer without a zero: cut to capacity - 1.
  char16_t small[6] = u"#####";
  // 12 bytes are exactly 6 characters; the last one is replaced by the terminator, which leaves 5.
  ASSERT_EQ(ReadTextValue(u"Raw", small, 6, 12), 1);
  EXPECT_EQ(std::u16string(small), u"abcde");
}

TEST_F(RegistryValueTest, KeyThatCannotBeOpenedGivesZero) {
  // failOpen makes the memory store refuse the key: both helpers return 0 and the output number
  // keeps its 9.
  store_.failOpen = true;
  int32_t number = 9;
  EXPECT_EQ(WriteDwordValue(u"n", 1), 0);
  EXPECT_EQ(ReadDwordValue(u"n", &number), 0);
  EXPECT_EQ(number, 9);
}

}  // namespace

TEST(UnsavedSettingsStoreTest, ReadsTheStoreAndKeepsItsWritesToItself) {
  // Little-endian dwords for 100 and 800.
  const std::string zoom100("\x64\0\0\0", 4), zoom800("\x20\x03\0\0", 4);
  MemorySettingsStore user;
  user.values[{u"K", u"Zoom"}] = {kSettingTypeDword, zoom100};
  user.values[{u"K", u"Map"}] = {kSettingTypeString, "A"};
  // Reads come from user until a name is written here; written names are then served from unsaved.
  UnsavedSettingsStore unsaved(user);
  SettingValue value;
  ASSERT_TRUE(unsaved.Read(u"K", u"Zoom", &value));
  EXPECT_EQ(value.bytes, zoom100);

  ASSERT_TRUE(unsaved.Write(u"K", u"Zoom", {kSettingTypeDword, zoom800}));
  ASSERT_TRUE(unsaved.Write(u"K", u"New", {kSettingTypeString, "B"}));
  const struct {
    const char16_t* name;
    const char* bytes;  // null: not there
    size_t size;
  } reads[] = {{u"Zoom", zoom800.data(), 4}, {u"New", "B", 1}, {u"Map", "A", 1}, {u"Missing", nullptr, 0}};
  for (const auto& read : reads) {
    SCOPED_TRACE(std::string(read.name, read.name + std::char_traits<char16_t>::length(read.name)));
    SettingValue got;
    ASSERT_EQ(unsaved.Read(u"K", read.name, &got), read.bytes != nullptr);
    if (read.bytes) {
      EXPECT_EQ(got.bytes, std::string(read.bytes, read.size));
    }
  }
  // The user's store is as it was.
  EXPECT_EQ(user.writes, 0);
  ASSERT_EQ(user.values.size(), 2u);
  EXPECT_EQ(user.values.at({u"K", u"Zoom"}).bytes, zoom100);
}
