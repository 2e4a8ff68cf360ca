// The live-information reply: the bytes the server sends, turned into the page to show
// (or the error page to show instead). Tags are found by plain, case-sensitive text
// search, each one after the one before it; the reply is not parsed as XML.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The reply as text: up to the first zero byte; UTF-8 (a leading byte-order mark
// dropped) when the bytes are valid UTF-8, else code page 1252, byte by byte.
std::u16string DecodeReplyBytes(std::string_view bytes);

struct LiveInfoOutcome {
  bool pageOk = false;                 // the reply gave a page (to show and to cache)
  std::vector<std::u16string> pieces;  // the page to show, one AddHtml call each
  int pauseMs = 0;                     // how long an error page stays before the cache
};

// The page of a successful reply (status code 1 or 2): its items' times in bold and
// their HTML as it stands. Any other reply gives its error page.
LiveInfoOutcome ReadLiveInfoReply(std::u16string_view reply);
