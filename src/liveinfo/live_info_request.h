// The live-information request: the address of the one GET a fetch sends, built from
// the server setting, the user's identification text and the map's product code.
#pragma once

#include <string>
#include <string_view>

struct LiveInfoSettings {
  std::u16string server;          // "http://" or "https://", a host and maybe a port; empty: none set
  std::u16string identification;  // the user's identification text; may be empty
};

// The two settings from the settings store. A server address that is missing or not
// of the accepted form (IsServerAddress) gives an empty server.
LiveInfoSettings LoadLiveInfoSettings();
// Stores the server address; false (nothing written) unless it is empty, which
// clears the setting, or of the accepted form.
bool SaveLiveInfoServer(std::u16string_view server);

// True for "http://" or "https://" followed by a host name (letters, digits, "." and
// "-", or a bracketed IPv6 address) and an optional ":port", and at most one trailing
// "/". Nothing else: no user name, path, query or fragment can ride along.
bool IsServerAddress(std::u16string_view server);

// Every character becomes "%" and two upper-case hexadecimal digits of its value;
// characters of 256 and above become "%3F". An empty text stays empty.
std::u16string EncodeIdentification(std::u16string_view identification);

// The product code as a query value: at most kProductCodeChars characters; letters,
// digits and "-._~" as they are, everything else percent-encoded as UTF-8.
std::u16string EncodeProductCode(std::u16string_view productCode);

// server + "/live_info/info.asp?ID=" + identification + "&OS=PPC2&Map=" + product code +
// "&Reg=2"; empty when the server address is not accepted.
std::u16string BuildLiveInfoAddress(std::u16string_view server,
                                    std::u16string_view identification,
                                    std::u16string_view productCode);
