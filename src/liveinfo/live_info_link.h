// Links on a live-information page come from the server: only web addresses are handed
// to the desktop to open, never files or other programs' schemes.
#pragma once

#include <string_view>

// True for an "http://" or "https://" address (scheme in any letter case).
bool IsOpenableLink(std::u16string_view target);
