// The request address: the identification text and product code encoded so that no
// text can change what is asked for, and only plain server addresses accepted.
#include "liveinfo/live_info_request.h"

#include <gtest/gtest.h>

#include "platform/registry_value.h"
#include "platform/wide_text.h"
#include "support/memory_settings_store.h"

namespace {

// Every character, letters included, becomes % and two hex digits of its code. é (0xE9) keeps its
// code, while Ж, which does not fit in one byte, turns into %3F, the code of '?'.
TEST(LiveInfoRequest, EncodesTheIdentificationCharacterByCharacter) {
  EXPECT_EQ(EncodeIdentification(u"Ann Lee"), u"%41%6E%6E%20%4C%65%65");
  EXPECT_EQ(EncodeIdentification(u"A b"), u"%41%20%62");
  EXPECT_EQ(EncodeIdentification(u""), u"");
  EXPECT_EQ(EncodeIdentification(u"\u00E9\u0416&"), u"%E9%3F%26");
  // Long texts are encoded too: none reaches the address as it stands.
  const std::u16string longText(67, u'&');
  std::u16string encoded;
  for (int i = 0; i < 67; ++i) encoded += u"%26";
  EXPECT_EQ(EncodeIdentification(longText), encoded);
}

// Letters, digits and - _ . ~ are kept. Every other character is percent-encoded from its UTF-8
// bytes (ü gives %C3%BC). The result is cut to 99 characters, so 150 x's give 99.
TEST(LiveInfoRequest, KeepsPlainProductCodesAndEncodesTheRest) {
  EXPECT_EQ(EncodeProductCode(u"Metro-2_v1.0~"), u"Metro-2_v1.0~");
  EXPECT_EQ(EncodeProductCode(u"A&B=C#D/E F"), u"A%26B%3DC%23D%2FE%20F");
  EXPECT_EQ(EncodeProductCode(u"Z\u00FCrich"), u"Z%C3%BCrich");
  EXPECT_EQ(EncodeProductCode(std::u16string(150, u'x')), std::u16string(99, u'x'));
}

// Accepted: only the lowercase http or https scheme followed by a host, an optional port and at
// most a trailing slash. A path, user info, query, fragment, empty port, port above 65535, space,
// uppercase scheme or unclosed IPv6 bracket is refused.
TEST(LiveInfoRequest, AcceptsOnlyPlainServerAddresses) {
  struct Case {
    const char16_t* server;
    bool accepted;
  } cases[] = {
      {u"http://live.example.org", true},   {u"https://live.example.org:8443", true},
      {u"http://127.0.0.1:8080/", true},    {u"http://[::1]:80", true},
      {u"", false},                         {u"live.example.org", false},
      {u"ftp://live.example.org", false},   {u"file:///etc/passwd", false},
      {u"http://", false},                  {u"http://host/path", false},
      {u"http://user:pw@host", false},      {u"http://host?x=1", false},
      {u"http://host#x", false},            {u"http://host:", false},
      {u"http://host:123456", false},       {u"http://ho st", false},
      {u"HTTP://host", false},              {u"http://[::1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsServerAddress(c.server), c.accepted) << ToUtf8(c.server);
}

// A trailing slash on the server is not doubled. The product code "M&Reg=9" is encoded, so it
// cannot add a second Reg parameter. A server that IsServerAddress refuses gives an empty address.
TEST(LiveInfoRequest, BuildsTheAddressOfTheOneGet) {
  EXPECT_EQ(BuildLiveInfoAddress(u"http://live.example.org/", u"Ann Lee", u"Metro"),
            u"http://live.example.org/live_info/info.asp?ID=%41%6E%6E%20%4C%65%65&OS=PPC2"
            u"&Map=Metro&Reg=2");
  EXPECT_EQ(BuildLiveInfoAddress(u"https://h:1", u"", u"M&Reg=9"),
            u"https://h:1/live_info/info.asp?ID=&OS=PPC2&Map=M%26Reg%3D9&Reg=2");
  EXPECT_EQ(BuildLiveInfoAddress(u"http://h/x?", u"a", u"M"), u"");
}

TEST(LiveInfoRequest, TakesTheSettingsFromTheStoreAndRefusesAnOddServer) {
  MemorySettingsStore store;
  // For the rest of this test, the settings reads and writes below use the in-memory store, which
  // starts with no values.
  ScopedSettingsStore scoped(&store);
  LiveInfoSettings settings = LoadLiveInfoSettings();
  EXPECT_EQ(settings.server, u"");  // none set: the screen says where to set one
  EXPECT_EQ(settings.identification, u"");

  WriteTextValue(u"Live Info Server", u"https://live.example.org:8443");
  WriteTextValue(u"Live Info ID", u"Ann Lee");
  settings = LoadLiveInfoSettings();
  EXPECT_EQ(settings.server, u"https://live.example.org:8443");
  EXPECT_EQ(settings.identification, u"Ann Lee");

  // A stored value that is not a plain server address loads as empty, not as it stands.
  WriteTextValue(u"Live Info Server", u"file:///etc/passwd");
  EXPECT_EQ(LoadLiveInfoSettings().server, u"");

  // The Options screen stores a good address or clears it; an odd one changes nothing.
  EXPECT_TRUE(SaveLiveInfoServer(u"http://127.0.0.1:8080"));
  // A refused address returns false and leaves the stored server unchanged; an empty one clears
  // it.
  EXPECT_FALSE(SaveLiveInfoServer(u"ftp://h"));
  EXPECT_EQ(LoadLiveInfoSettings().server, u"http://127.0.0.1:8080");
  EXPECT_TRUE(SaveLiveInfoServer(u""));
  EXPECT_EQ(LoadLiveInfoSettings().server, u"");
}

}  // namespace
