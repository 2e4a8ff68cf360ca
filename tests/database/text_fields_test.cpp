/*
 * Tests the text helpers: NextField splitting on commas, ReplaceAll rewriting a zero-terminated
 * buffer within a capacity, HasNonSpace, and the path helpers ChangeExtension and FolderOf.
 */
#include "database/text_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/path.h"
#include "platform/wide_text.h"

namespace {

// The fields NextField gives for a line, "<null>" marking where it stopped.
std::vector<std::u16string> Split(std::u16string line) {
  std::vector<std::u16string> fields;
  // Passing null continues from where the previous call stopped in the same line.
  for (char16_t* f = NextField(line.data(), u","); f; f = NextField(nullptr, u","))
    fields.emplace_back(f);
  return fields;
}

TEST(TextFields, NextField) {
  using F = std::vector<std::u16string>;
  EXPECT_EQ(Split(u"1,,3"), (F{u"1", u"", u"3"}));
  EXPECT_EQ(Split(u"a,b,"), (F{u"a", u"b"}));  // a trailing empty field is absent
  EXPECT_EQ(Split(u""), F{});
  EXPECT_EQ(Split(u","), (F{u""}));
  EXPECT_EQ(Split(u" a , b"), (F{u" a ", u" b"}));  // no trimming
}

TEST(TextFields, ReplaceAll) {
  // In the capacity-12 case, the first replacement takes "a,b,c" from 5 to 11 units; the second
  // would make 17, so the rest stays as it is.
  struct Case {
    std::u16string text;
    size_t capacity;
    const char16_t* find;
    const char16_t* replacement;
    std::u16string expected;
  } cases[] = {
      {u"A&#0044;B&#0044;C", 65536, u"&#0044;", u",", u"A,B,C"},
      {u"&#0044;&#0044;", 65536, u"&#0044;", u",", u",,"},
      {u"no escape", 65536, u"&#0044;", u",", u"no escape"},
      {u"a,b", 65536, u",", u"&#0044;", u"a&#0044;b"},
      // Growing stops where the text would reach the capacity.
      {u"a,b,c", 12, u",", u"&#0044;", u"a&#0044;b,c"},
      {u"aaa", 65536, u"a", u"aa", u"aaaaaa"},  // continues after the replacement
  };
  for (const Case& c : cases) {
    std::u16string buffer = c.text;
    // Zero padding to 64 units terminates the text and leaves room for every expected result.
    buffer.resize(64, u'\0');
    size_t length = ReplaceAll(buffer.data(), c.capacity, c.find, c.replacement);
    EXPECT_EQ(std::u16string(buffer.data()), c.expected);
    EXPECT_EQ(length, c.expected.size());
  }
}

TEST(TextFields, HasNonSpace) {
  EXPECT_EQ(HasNonSpace(u""), 0);
  EXPECT_EQ(HasNonSpace(u"   "), 0);
  EXPECT_EQ(HasNonSpace(u"  x "), 1);
  EXPECT_EQ(HasNonSpace(u"\t"), 1);  // only U+0020 counts as space
  EXPECT_EQ(HasNonSpace(nullptr), 0);
}

TEST(PathHelpers, ChangeExtensionAndFolderOf) {
  struct Case {
    std::u16string path, extension, changed, folder;
  } cases[] = {
      {u"\\Maps\\City.DAB", u"usl", u"\\Maps\\City.usl", u"\\Maps\\"},
      {u"\\Maps\\City", u"usl", u"\\Maps\\City.usl", u"\\Maps\\"},
      {u"/maps/city.dab", u"usl", u"/maps/city.usl", u"/maps/"},
      {u"/maps.d/city", u"usl", u"/maps.d/city.usl", u"/maps.d/"},
      {u".profile", u"usl", u".profile.usl", u".profile"},  // first character never a dot
      {u"c:x", u"usl", u"c:x.usl", u"c:x"},
  };
  // A dot inside a folder name, or as the first character, is not an extension, so the new one is
  // appended. FolderOf keeps everything up to the last slash or backslash and leaves a path
  // without one unchanged.
  for (const Case& c : cases) {
    char16_t buffer[260];
    CopyText(buffer, 260, c.path);
    ChangeExtension(buffer, 260, c.extension.c_str());
    EXPECT_EQ(std::u16string(buffer), c.changed);
    CopyText(buffer, 260, c.path);
    FolderOf(buffer);
    EXPECT_EQ(std::u16string(buffer), c.folder);
  }
}

}  // namespace
