/*
 * Decides which link targets from a server page may leave the program: only web addresses.
 */
#include "liveinfo/live_info_link.h"

namespace {

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableLink(std::u16string_view target) {
  return (StartsWithNoCase(target, u"http://") && target.size() > 7) ||
         (StartsWithNoCase(target, u"https://") && target.size() > 8);
}
