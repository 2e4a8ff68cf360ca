#include "platform/list_order.h"

#include <algorithm>

namespace {

// The base letters of U+00C0 to U+00FF and of U+0100 to U+017F; "." keeps the
// character (the multiplication and division signs, thorn).
constexpr char16_t kLatin1Bases[] =
    u"aaaaaaaceeeeiiii"
    u"dnooooo.ouuuuy.s"
    u"aaaaaaaceeeeiiii"
    u"dnooooo.ouuuuy.y";
constexpr char16_t kExtendedABases[] =
    u"aaaaaaccccccccdd"
    u"ddeeeeeeeeeegggg"
    u"gggghhhhiiiiiiii"
    u"iiiijjkkklllllll"
    u"lllnnnnnnnnnoooo"
    u"oooorrrrrrssssss"
    u"ssttttttuuuuuuuu"
    u"uuuuwwyyyzzzzzzs";
static_assert(std::size(kLatin1Bases) == 64 + 1 && std::size(kExtendedABases) == 128 + 1);

// -1, 0 or 1 as `a` sorts before, with or after `b` under `fold`.
template <typename Fold>
int Compare(std::u16string_view a, std::u16string_view b, Fold fold) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t fa = fold(a[i]), fb = fold(b[i]);
    if (fa != fb) return fa < fb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

}  // namespace

char16_t FoldCase(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  // Latin Extended-A pairs: capitals on even code points, except in the two runs
  // where they sit on odd ones.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
    return (c & 1) ? c : static_cast<char16_t>(c + 1);
  }
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
    return (c & 1) ? static_cast<char16_t>(c + 1) : c;
  }
  if (c == 0x178) return 0xFF;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<char16_t>(c + 32);
  if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
  return c;
}

std::u16string FoldCase(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded) c = FoldCase(c);
  return folded;
}

char16_t FoldAccent(char16_t c) {
  char16_t base = u'.';
  if (c >= 0xC0 && c <= 0xFF) base = kLatin1Bases[c - 0xC0];
  if (c >= 0x100 && c <= 0x17F) base = kExtendedABases[c - 0x100];
  return base == u'.' ? FoldCase(c) : base;
}

bool ListsBefore(std::u16string_view a, std::u16string_view b) {
  if (const int order = Compare(a, b, FoldAccent)) return order < 0;
  if (const int order = Compare(a, b, [](char16_t c) { return FoldCase(c); })) return order < 0;
  return a < b;
}
