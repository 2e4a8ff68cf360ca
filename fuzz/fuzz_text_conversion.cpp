// The text helpers on any bytes: UTF-8 to UTF-16 and back, the bounded copies, and the
// number readers. Valid UTF-8 survives the round trip; every text is turned into valid
// UTF-8; bounded copies never pass their capacity and always terminate.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/wide_text.h"

namespace {

bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      const unsigned char d = s[i + k];
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string wide = FromUtf8(bytes);
  const std::string narrow = ToUtf8(wide);
  if (!ValidUtf8(narrow)) std::abort();
  if (ValidUtf8(bytes) && narrow != bytes) std::abort();
  if (FromUtf8(narrow) != wide && ValidUtf8(bytes)) std::abort();

  // The bytes read as UTF-16 code units, lone surrogates and zeros included.
  std::u16string units(size / 2, u'\0');
  std::memcpy(units.data(), data, units.size() * 2);
  if (!ValidUtf8(ToUtf8(units))) std::abort();

  const size_t capacity = size ? data[0] % 40 : 0;
  char16_t dest[48];
  std::memset(dest, 0x55, sizeof(dest));
  const size_t copied = CopyText(dest, capacity, units);
  if (capacity > 0 && (copied >= capacity || dest[copied] != 0)) std::abort();
  if (dest[47] != 0x5555) std::abort();
  if (capacity > 0) {
    const size_t appended = AppendText(dest, capacity, units);
    if (appended >= capacity || dest[appended] != 0 || dest[47] != 0x5555) std::abort();
  }

  std::u16string text(units.c_str());  // up to the first zero, as the readers see it
  (void)ParseInt(text.c_str());
  (void)ParseFloat(text.c_str());
  (void)ParseDouble(text.c_str());
  (void)TextLength(text.c_str());
  (void)StartsWith(text, units);
  return 0;
}
