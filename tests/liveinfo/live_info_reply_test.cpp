// The reply turned into a page or an error page: well-formed replies, every failure the
// server can report, and broken or hostile replies, which must give a sound page.
#include "liveinfo/live_info_reply.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/wide_text.h"

namespace {

// The version 1.0 opening that an accepted reply must carry; the "no version" case shows that a
// 2.0 head gives "Incorrect version."
const std::string kHead = "<live_info version=\"1.0\">";

// One item: a time, then the description inside CDATA. The reader shows a non-empty time as a
// header (kTime for 12:05) followed by the description as it stands.
std::string Item(const std::string& time, const std::string& html) {
  return "<item><time>" + time + "</time><html_description><![CDATA[" + html +
         "]]></html_description></item>";
}

// pieces is what ReadLiveInfoReply returns, converted to UTF-8. In the table, pauseMs is 0 for
// every good page, 1000 for an empty reply or a wrong version, and 2000 for every other failure.
struct ReplyCase {
  const char* name;
  std::string reply;
  bool pageOk;
  std::vector<std::string> pieces;  // UTF-8
  int pauseMs;
};

const char kTime[] = "<font color=black><b>12:05</font></b><br><br>";

std::vector<ReplyCase> Cases() {
  // Codes 1 and 2 succeed, a leading space included. Codes 0, -7, 3, a code with no digits and a
  // huge code fail. "1abc" reads as 1.
  return {
      {"one item", kHead + "<status_code>1</status_code>" + Item("12:05", "<p>Delays</p>"),
       true, {std::string(kTime) + "<p>Delays</p>"}, 0},
      {"code 2 is success", kHead + "<status_code> 2</status_code>" + Item("12:05", "x"), true,
       {std::string(kTime) + "x"}, 0},
      {"no items", kHead + "<status_code>1</status_code>", true, {""}, 0},
      {"empty time shows only the description",
       kHead + "<status_code>1</status_code>" + Item("", "<p>a</p>") + Item("13:00", "<p>b</p>"),
       true, {"<p>a</p><font color=black><b>13:00</font></b><br><br><p>b</p>"}, 0},
      {"missing description end stops after the time",
       kHead + "<status_code>1</status_code>" + Item("12:05", "<p>a</p>") +
           "<time>13:00</time><html_description><![CDATA[<p>cut",
       true, {std::string(kTime) + "<p>a</p><font color=black><b>13:00</font></b><br><br>"}, 0},
      {"tags are case-sensitive",
       kHead + "<status_code>1</status_code><TIME>1</TIME>" + Item("12:05", "a"), true,
       {std::string(kTime) + "a"}, 0},
      {"failure with its text", kHead + "<status_code>0</status_code><status_text><![CDATA[Maintenance]]></status_text>",
       false, {"<b><font color=red>Error - ", "Maintenance", "</font>"}, 2000},
      {"failure without text", kHead + "<status_code>-7</status_code>", false,
       {"<b><font color=red>Error - Invalid status text.</font>"}, 2000},
      {"status text before the code does not count",
       kHead + "<status_text><![CDATA[Old]]></status_text><status_code>3</status_code>", false,
       {"<b><font color=red>Error - Invalid status text.</font>"}, 2000},
      {"empty reply", "", false, {"<b><font color=red>Error - No data received.</font>"}, 1000},
      {"no version", "<live_info version=\"2.0\"><status_code>1</status_code>", false,
       {"<b><font color=red>Error - Incorrect version.</font>"}, 1000},
      {"no status code", kHead + Item("12:05", "a"), false,
       {"<b><font color=red>Error - Invalid status code.</font>"}, 2000},
      {"unclosed status code", kHead + "<status_code>1" + Item("12:05", "a"), false,
       {"<b><font color=red>Error - Invalid status code.</font>"}, 2000},
      {"end tag before start tag", kHead + "</status_code><status_code>1", false,
       {"<b><font color=red>Error - Invalid status code.</font>"}, 2000},
      {"code with trailing junk reads its digits", kHead + "<status_code>1abc</status_code>" +
       Item("", "a"), true, {"a"}, 0},
      {"code without digits is a failure", kHead + "<status_code>ok</status_code>", false,
       {"<b><font color=red>Error - Invalid status text.</font>"}, 2000},
      {"huge code saturates, still a failure",
       kHead + "<status_code>99999999999999999999999</status_code><status_text><![CDATA[x]]></status_text>",
       false, {"<b><font color=red>Error - ", "x", "</font>"}, 2000},
      {"time end before its start stops the page",
       kHead + "<status_code>1</status_code></time><time>12:05", true, {""}, 0},
      {"a page at the size limit is shown",
       kHead + "<status_code>1</status_code>" + Item("", std::string(64 * 1024, 'a')), true,
       {std::string(64 * 1024, 'a')}, 0},
      {"a larger page is refused, as many small items",
       kHead + "<status_code>1</status_code>" + Item("", std::string(50 * 1024, 'a')) +
           Item("", std::string(14 * 1024 + 1, 'b')),
       false, {"<b><font color=red>Error - The page is too large.</font>"}, 2000},
      {"nested description start is part of the item",
       kHead + "<status_code>1</status_code><time></time><html_description><![CDATA[<html_description><![CDATA[a]]></html_description>",
       true, {"<html_description><![CDATA[a"}, 0},
  };
}

// Each case checks all three parts of the outcome: pageOk, every piece in order, and the pause.
TEST(LiveInfoReply, TurnsEachReplyIntoItsPage) {
  for (const ReplyCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const LiveInfoOutcome outcome = ReadLiveInfoReply(FromUtf8(c.reply));
    EXPECT_EQ(outcome.pageOk, c.pageOk);
    std::vector<std::string> pieces;
    for (const std::u16string& piece : outcome.pieces) pieces.push_back(ToUtf8(piece));
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(outcome.pauseMs, c.pauseMs);
  }
}

TEST(LiveInfoReply, ReadsEveryPrefixOfAReplyWithoutHarm) {
  // Every cut of a reply (as a broken-off transfer leaves it) gives some sound page.
  const std::u16string whole = FromUtf8(kHead + "<status_code>1</status_code>" +
                                        Item("12:05", "<p>a</p>") + Item("13:00", "<p>b</p>"));
  // n runs from 0 to the full length, so the empty reply and the whole reply are both included.
  // Every cut must give at least one piece.
  for (size_t n = 0; n <= whole.size(); ++n) {
    const LiveInfoOutcome outcome = ReadLiveInfoReply(std::u16string_view(whole).substr(0, n));
    ASSERT_FALSE(outcome.pieces.empty()) << n;
    if (outcome.pageOk) {
      // The 80 characters leave room for the time headers the reader adds around the items, so a
      // good page never grows much beyond its reply.
      EXPECT_LE(outcome.pieces[0].size(), whole.size() + 80) << n;
    }
  }
}

TEST(LiveInfoReply, DecodesUtf8OrCodePage1252UpToTheFirstZero) {
  // Valid UTF-8 is decoded as UTF-8 and a leading byte-order mark is dropped. A text that is not
  // valid UTF-8 is read byte by byte as code page 1252, so 0xE9 becomes é and 0x80 becomes €.
  EXPECT_EQ(DecodeReplyBytes("caf\xC3\xA9"), u"caf\u00E9");
  EXPECT_EQ(DecodeReplyBytes("\xEF\xBB\xBFok"), u"ok");
  EXPECT_EQ(DecodeReplyBytes("caf\xE9 \x80"), u"caf\u00E9 \u20AC");  // not UTF-8
  // An overlong UTF-8 form counts as invalid, so its two bytes become two code page 1252
  // characters. Decoding stops at the first zero byte, and empty input gives empty text.
  EXPECT_EQ(DecodeReplyBytes("\xC0\xAF"), u"\u00C0\u00AF");            // overlong: not UTF-8
  EXPECT_EQ(DecodeReplyBytes(std::string("ab\0cd", 5)), u"ab");
  EXPECT_EQ(DecodeReplyBytes(""), u"");
}

}  // namespace
