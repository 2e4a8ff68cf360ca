#include "database/text_file.h"

#include <gtest/gtest.h>

#include <string>

#include "database/text_fields.h"
#include "support/temp_dir.h"

namespace {

// Reads every line of a file with the given capacity.
std::vector<std::u16string> ReadAll(const std::string& path, int capacity = 256) {
  CTextFile file;
  std::vector<std::u16string> lines;
  if (!file.Open(path.c_str(), 0)) return lines;
  file.Rewind();
  std::vector<char16_t> buffer(capacity);
  for (int n; (n = file.ReadLine(buffer.data(), capacity)) >= 0;)
    lines.emplace_back(buffer.data(), static_cast<size_t>(n));
  return lines;
}

TEST(TextFile, CodePage1252WithCrLf) {
  TempDir dir;
  std::string path = dir.Write("a.txt", "one\r\ntwo\x80\x81\x9f\r\n\r\nlast");
  std::vector<std::u16string> expected = {u"one", u"two\u20AC\u0081\u0178", u"", u"last"};
  EXPECT_EQ(ReadAll(path), expected);
}

}  // namespace
