// Any bytes as the live-information server's reply: decoding and reading must give one
// page or one error page, never crash, and a page is never much longer than the reply
// (only the bold time frames are added, and every item costs the reply more than that).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "liveinfo/live_info_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string reply =
      DecodeReplyBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (reply.find(u'\0') != std::u16string::npos) std::abort();
  const LiveInfoOutcome outcome = ReadLiveInfoReply(reply);
  if (outcome.pieces.empty()) std::abort();
  if (outcome.pageOk && (outcome.pieces.size() != 1 || outcome.pauseMs != 0)) std::abort();
  if (outcome.pageOk && outcome.pieces[0].size() > 2 * reply.size()) std::abort();
  if (!outcome.pageOk && outcome.pauseMs <= 0) std::abort();
  return 0;
}
