/*
 * Tests the UTF-16 text helpers: integer and real parsing of leading text, bounded copying and
 * appending into fixed buffers, and conversion to and from UTF-8 with U+FFFD for bad input.
 */
#include "platform/wide_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(WideText, ParseInt) {
  // Parsing skips leading spaces, takes an optional sign and digits, and stops at the first other
  // character. It gives 0 when there are no digits and clamps overflow to the int32 range.
  struct Case {
    const char16_t* text;
    int32_t expected;
  } cases[] = {
      {u"12", 12},         {u"  -7", -7},   {u"+3x", 3},   {u"12 min", 12},
      {u"min", 0},         {u"", 0},        {u"-", 0},     {u"99999999999", INT32_MAX},
      {u"-99999999999", INT32_MIN},         {u"0042", 42},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.expected) << ToUtf8(c.text);
}

TEST(WideText, ParseReal) {
  EXPECT_DOUBLE_EQ(ParseDouble(u" 51.5074"), 51.5074);
  EXPECT_DOUBLE_EQ(ParseDouble(u"-0.1278xyz"), -0.1278);
  EXPECT_DOUBLE_EQ(ParseDouble(u"+1e3"), 1000.0);
  EXPECT_DOUBLE_EQ(ParseDouble(u".5"), 0.5);
  EXPECT_DOUBLE_EQ(ParseDouble(u"abc"), 0.0);
  // A second sign means no number can be read, so the result is 0.
  EXPECT_DOUBLE_EQ(ParseDouble(u"--1"), 0.0);
  EXPECT_FLOAT_EQ(ParseFloat(u"40.75"), 40.75f);
  // 1e99 is beyond float range and gives infinity rather than the largest float.
  EXPECT_TRUE(std::isinf(ParseFloat(u"1e99")));
}

TEST(WideText, BoundedCopies) {
  char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
  // A capacity of 4 holds 3 characters and the zero; the 3 characters written are returned.
  EXPECT_EQ(CopyText(buffer, 4, u"abcdef"), 3u);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  CopyText(buffer, 4, u"a");
  // The return is 3, the resulting length, although only 2 characters were added.
  EXPECT_EQ(AppendText(buffer, 4, u"bcdef"), 3u);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  // A capacity of 0 writes nothing, not even a zero, so "abc" remains.
  EXPECT_EQ(CopyText(buffer, 0, u"zz"), 0u);
  EXPECT_EQ(std::u16string(buffer), u"abc");
}

TEST(WideText, Utf8RoundTrip) {
  std::u16string text = u"Gare du Nord \u2192 \U0001F687 Zo\u00EB";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  // Each invalid or cut-off byte becomes U+FFFD, and a lone surrogate is written as the UTF-8 of
  // U+FFFD.
  EXPECT_EQ(FromUtf8("a\xFF" "b"), u"a\uFFFDb");      // invalid byte
  EXPECT_EQ(FromUtf8("\xE2\x82"), u"\uFFFD\uFFFD");   // cut sequence
  EXPECT_EQ(ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
