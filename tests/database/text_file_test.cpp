#include "database/text_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/virtual_memory.h"
#include "support/temp_dir.h"

namespace {

// Every line of a file as ReadLine hands them out.
std::vector<std::u16string> ReadAll(const std::string& path, int capacity = 256) {
  CTextFile file;
  std::vector<std::u16string> lines;
  if (!file.Open(path.c_str(), 0)) return lines;
  file.Rewind();
  std::vector<char16_t> buffer(static_cast<size_t>(capacity));
  for (int n; (n = file.ReadLine(buffer.data(), capacity)) >= 0;)
    lines.emplace_back(buffer.data(), static_cast<size_t>(n));
  return lines;
}

using Lines = std::vector<std::u16string>;

TEST(TextFile, EncodingsAndLineEnds) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines expected;
  } cases[] = {
      {"code page 1252", std::string("one\r\ntwo\x80\x81\x9f\xe9\r\n\r\nlast"),
       {u"one", u"two\u20AC\u0081\u0178\u00E9", u"", u"last"}},
      {"UTF-16 LE", std::string("\xFF\xFEo\0k\0\r\0\n\0\xAC\x20\r\0\n\0", 16), {u"ok", u"\u20AC"}},
      {"UTF-16 BE", std::string("\xFE\xFF\0o\0k\0\r\0\n\x20\xAC", 12), {u"ok", u"\u20AC"}},
      // Only CR LF ends are expected: after a lone LF one more character is skipped.
      {"LF only", "alpha\nbeta\ngamma\n", {u"alpha", u"eta", u"amma"}},
      {"empty lines count", "\r\n\r\nx", {u"", u"", u"x"}},
      {"last line without end", "a\r\nb", {u"a", u"b"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    EXPECT_EQ(ReadAll(dir.Write("f", c.bytes)), c.expected) << c.name;
  }
}

TEST(TextFile, LongLineIsCutButSkippedWhole) {
  TempDir dir;
  std::string path = dir.Write("f", std::string(70000, 'x') + "\r\nnext\r\n");
  Lines lines = ReadAll(path, 65536);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 65535u);
  EXPECT_EQ(lines[1], u"next");
}

TEST(TextFile, OpenLimitAndFailures) {
  TempDir dir;
  CTextFile file;
  ASSERT_TRUE(file.Open(dir.Write("big", std::string(10000, 'a')).c_str(), 4000));
  EXPECT_EQ(file.size(), 4000u);
  ASSERT_TRUE(file.Open(dir.Write("small", std::string(3000, 'a')).c_str(), 4000));
  EXPECT_EQ(file.size(), 3000u);
  EXPECT_EQ(file.Close(), 1);
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(file.Open(dir.Write("empty", "").c_str(), 0), 0);
  EXPECT_EQ(file.Open(dir.File("missing").c_str(), 0), 0);
  EXPECT_EQ(file.Open(dir.path().c_str(), 0), 0);  // a folder is not a text file
  char16_t line[8];
  EXPECT_EQ(file.ReadLine(line, 8), -1);
}

TEST(TextFile, SectionsAndRereading) {
  TempDir dir;
  std::string path = dir.Write("f", " <Flows>\r\n<Flows> Weekday notes\r\nheader\r\n");
  CTextFile file;
  ASSERT_TRUE(file.Open(path.c_str(), 0));
  char16_t line[64];
  ASSERT_EQ(file.FindSection(u"<Flows>"), 1);  // not the indented line
  EXPECT_EQ(file.ReadLine(line, 64), 6);
  EXPECT_EQ(std::u16string(line), u"header");
  EXPECT_EQ(file.ReadLine(line, 64), -1);
  line[0] = 0;
  EXPECT_EQ(file.RereadLine(line, 64), 6);  // the last line actually returned
  EXPECT_EQ(std::u16string(line), u"header");
  EXPECT_EQ(file.FindNextSection(u"<Flows>"), 0);
  EXPECT_EQ(file.FindSection(u"<flows>"), 0);  // case matters
}

// The tag lines the index finds are exactly the lines a walk with ReadLine meets that
// begin with "<", whatever mix of CR, LF and lone ends the file has, line ends on
// either side of every 64-byte boundary included.
TEST(TextFile, TagLinesAreTheLinesTheWalkMeets) {
  std::mt19937 random(3);
  TempDir dir;
  for (int round = 0; round < 300; ++round) {
    std::string text(random() % 400, 'x');
    for (char& c : text) c = "<<\r\nab,"[random() % 7];
    const std::string path = dir.Write("f", text.empty() ? "x" : text);
    CTextFile file;
    ASSERT_TRUE(file.Open(path.c_str(), 0));
    std::vector<uint32_t> walked, indexed;
    char16_t line[512];
    for (int n; (n = file.ReadLine(line, 512)) >= 0;)
      if (n > 0 && line[0] == u'<') walked.push_back(file.LineStart());
    for (uint32_t at = file.NextTagLineFrom(0); at < file.size(); at = file.NextTagLineFrom(at + 1))
      indexed.push_back(at);
    ASSERT_EQ(indexed, walked) << '"' << text << '"';
  }
}

// Only whole pages inside the range go (they read as zeros afterwards): every line
// outside it, and the lines sharing a page with its ends, read as before.
TEST(TextFile, DropGivesBackOnlyWholePagesInside) {
  const size_t page = PageSize();
  std::string text;
  std::vector<uint32_t> starts;
  for (int i = 0; text.size() < 6 * page; ++i) {
    starts.push_back(static_cast<uint32_t>(text.size()));
    text += "line " + std::to_string(i) + " of some length to spread it over pages\r\n";
  }
  TempDir dir;
  const std::string path = dir.Write("f", text);
  const Lines before = ReadAll(path);
  CTextFile file;
  ASSERT_TRUE(file.Open(path.c_str(), 0));
  const uint32_t from = static_cast<uint32_t>(page + 100), to = static_cast<uint32_t>(4 * page + 100);
  file.Drop(from, to);
  char16_t line[256];
  size_t zeroed = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    file.Seek(starts[i]);
    ASSERT_GE(file.ReadLine(line, 256), 0);
    const size_t start = starts[i], end = i + 1 < starts.size() ? starts[i + 1] : text.size();
    if (end <= 2 * page || start >= 4 * page) {
      EXPECT_EQ(std::u16string(line), before[i]) << "line " << i;
    }
    if (start >= 2 * page && end <= 4 * page && line[0] == 0) ++zeroed;
  }
  EXPECT_GT(zeroed, 0u);
}

}  // namespace
