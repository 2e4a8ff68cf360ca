/*
 * Checks a server address, percent-encodes the identification and the product code, and joins them
 * with the fixed request pieces into the GET address. It also reads and stores the two settings.
 * IsServerAddress guards loading, saving and building alike, and a refused address builds as
 * empty.
 */
#include "liveinfo/live_info_request.h"

#include "liveinfo/live_info_texts.h"
#include "platform/registry_value.h"
#include "platform/wide_text.h"

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

void AppendPercent(std::u16string& out, unsigned byte) {
  out += u'%';
  out += kHexDigits[(byte >> 4) & 0xF];
  out += kHexDigits[byte & 0xF];
}

bool IsHostCharacter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'.' || c == u'-';
}

bool IsIpv6Character(char16_t c) {
  return (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || (c >= u'0' && c <= u'9') ||
         c == u':' || c == u'.';
}

bool IsUnreserved(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'-' || c == u'.' || c == u'_' || c == u'~';
}

// The server address without its one optional trailing "/".
std::u16string_view Trimmed(std::u16string_view server) {
  if (!server.empty() && server.back() == u'/') server.remove_suffix(1);
  return server;
}

}  // namespace

bool IsServerAddress(std::u16string_view server) {
  server = Trimmed(server);
  if (StartsWith(server, u"http://")) {
    server.remove_prefix(7);
  } else if (StartsWith(server, u"https://")) {
    server.remove_prefix(8);
  } else {
    return false;
  }
  size_t i = 0;
  if (!server.empty() && server[0] == u'[') {
    const size_t close = server.find(u']');
    // A bracket needs at least two characters inside; "[::]" closes at 3. The characters inside
    // are only checked to be hex digits, ':' or '.'.
    if (close == std::u16string_view::npos || close < 3) return false;
    for (i = 1; i < close; ++i)
      if (!IsIpv6Character(server[i])) return false;
    i = close + 1;
  } else {
    while (i < server.size() && IsHostCharacter(server[i])) ++i;
    if (i == 0) return false;
  }
  if (i == server.size()) return true;
  if (server[i] != u':') return false;
  // After the ':' come one to five characters, each a digit; ":8080" gives 4.
  const size_t digits = server.size() - i - 1;
  if (digits < 1 || digits > 5) return false;
  for (++i; i < server.size(); ++i)
    if (server[i] < u'0' || server[i] > u'9') return false;
  return true;
}

std::u16string EncodeIdentification(std::u16string_view identification) {
  std::u16string out;
  out.reserve(identification.size() * 3);
  // Every unit becomes three characters, hence the reserve; 'A' gives "%41" and U+00E9 gives
  // "%E9".
  for (char16_t c : identification) AppendPercent(out, c < 256 ? c : u'?');
  return out;
}

std::u16string EncodeProductCode(std::u16string_view productCode) {
  std::u16string out;
  // The cut is taken in UTF-16 units before conversion. Multi-byte characters are then encoded
  // byte by byte: U+00E9 gives "%C3%A9".
  for (unsigned char byte : ToUtf8(productCode.substr(0, live::kProductCodeChars))) {
    if (IsUnreserved(byte)) {
      out += static_cast<char16_t>(byte);
    } else {
      AppendPercent(out, byte);
    }
  }
  return out;
}

std::u16string BuildLiveInfoAddress(std::u16string_view server,
                                    std::u16string_view identification,
                                    std::u16string_view productCode) {
  if (!IsServerAddress(server)) return {};
  // The trailing '/' is dropped so that the path's leading '/' is not doubled.
  std::u16string address(Trimmed(server));
  address += live::kRequestPath;
  address += live::kIdField;
  address += EncodeIdentification(identification);
  address += live::kSystemAndMapFields;
  address += EncodeProductCode(productCode);
  address += live::kRegistrationField;
  return address;
}

LiveInfoSettings LoadLiveInfoSettings() {
  // The zero fill keeps each buffer a terminated text if the read leaves it untouched.
  char16_t server[live::kSettingChars] = {};
  char16_t identification[live::kSettingChars] = {};
  ReadTextValue(live::kServerSetting, server, live::kSettingChars, live::kSettingChars * 2);
  ReadTextValue(live::kIdentificationSetting, identification, live::kSettingChars,
                live::kSettingChars * 2);
  LiveInfoSettings settings;
  // A stored server that fails the check is ignored, so Refresh shows the no-server page.
  if (IsServerAddress(server)) settings.server = server;
  settings.identification = identification;
  return settings;
}

bool SaveLiveInfoServer(std::u16string_view server) {
  // Room must stay for the terminating zero: at most 255 characters.
  if (server.size() >= live::kSettingChars) return false;
  if (!server.empty() && !IsServerAddress(server)) return false;
  const std::u16string text(server);
  // The copy supplies the terminating zero that the view may lack.
  return WriteTextValue(live::kServerSetting, text.c_str()) != 0;
}
