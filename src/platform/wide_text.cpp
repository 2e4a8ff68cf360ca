/*
 * Provides bounded copying and comparison of zero-terminated UTF-16 text, locale-free number
 * parsing over UTF-16 units or code page 1252 bytes, and conversion between UTF-16 and UTF-8. The
 * real-number parsers narrow their input into an ASCII buffer and pass it to std::from_chars,
 * adding the sign and overflow handling that scanf has.
 */
#include "platform/wide_text.h"

#include <charconv>
#include <cmath>
#include <limits>

size_t TextLength(const char16_t* text) {
  if (!text) return 0;
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

size_t CopyText(char16_t* dest, size_t capacity, std::u16string_view src) {
  if (!dest || capacity == 0) return 0;
  // Truncates to leave room for the zero: capacity 4 and "hello" store "hel" and return 3.
  size_t n = src.size() < capacity - 1 ? src.size() : capacity - 1;
  for (size_t i = 0; i < n; ++i) dest[i] = src[i];
  dest[n] = 0;
  return n;
}

size_t CopyText(char16_t* dest, size_t capacity, const char16_t* src) {
  return CopyText(dest, capacity, View(src));
}

size_t AppendText(char16_t* dest, size_t capacity, std::u16string_view src) {
  if (!dest || capacity == 0) return 0;
  size_t length = 0;
  while (length < capacity - 1 && dest[length]) ++length;
  return length + CopyText(dest + length, capacity - length, src);
}

bool TextEquals(const char16_t* a, const char16_t* b) {
  if (!a || !b) return false;
  // Stops at the first difference: loaders compare every long line with a short tag.
  while (*a && *a == *b) ++a, ++b;
  // The texts are equal only when both end at the same place, so a prefix alone does not match.
  return *a == *b;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  // substr clips to the text's size, so a text shorter than the prefix compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

namespace {

bool IsSpace(char16_t c) { return c == ' ' || (c >= 9 && c <= 13); }

// The real-number parsers read up to `end`, or up to a zero unit when end is null.

// Copies the ASCII part of a number-like text into a narrow buffer for from_chars:
// stops at the first character outside ASCII, which no number contains. Code page
// 1252 bytes and UTF-16 units agree on ASCII, so both are read alike.
template <typename Unit, size_t N>
const char* Narrow(const Unit* text, const Unit* textEnd, char (&out)[N], const char** end) {
  size_t n = 0;
  if (text) {
    while (text != textEnd && IsSpace(*text)) ++text;
    // Copies at most N - 1 units so the buffer keeps its terminating zero; a zero unit or any
    // non-ASCII unit also stops the copy.
    while (n < N - 1 && text + n != textEnd && text[n] > 0 && text[n] < 128) {
      out[n] = static_cast<char>(text[n]);
      ++n;
    }
  }
  out[n] = 0;
  *end = out + n;
  return out;
}

template <typename T, typename Unit>
T ParseReal(const Unit* text, const Unit* textEnd) {
  char buffer[128];
  const char* end;
  const char* p = Narrow(text, textEnd, buffer, &end);
  bool negative = false;
  // The sign is taken here because from_chars rejects a leading plus.
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  if (*p == '+' || *p == '-') return 0;  // from_chars would take a second sign
  T value = 0;
  auto result = std::from_chars(p, end, value, std::chars_format::general);
  // When the value is out of range, the exponent's sign chooses the result: "1e-999" gives 0 and
  // "1e999" gives infinity, which is negated below when there is a leading minus.
  if (result.ec == std::errc::result_out_of_range) {
    // scanf gives the overflowed or underflowed value rather than nothing.
    bool tiny = false;
    for (const char* q = p; q < result.ptr; ++q) {
      if (*q == 'e' || *q == 'E') {
        tiny = q[1] == '-';
        break;
      }
    }
    value = tiny ? T(0) : std::numeric_limits<T>::infinity();
  } else if (result.ec != std::errc()) {
    return 0;
  }
  return negative ? -value : value;
}

}  // namespace

// With a null end, the parse reads up to the zero unit, which stops the digit loop.
int32_t ParseInt(const char16_t* text) { return ParseInt<char16_t>(text, nullptr); }

float ParseFloat(const char16_t* text) { return ParseReal<float, char16_t>(text, nullptr); }
double ParseDouble(const char16_t* text) { return ParseReal<double, char16_t>(text, nullptr); }
float ParseFloat(const char16_t* begin, const char16_t* end) { return ParseReal<float>(begin, end); }
float ParseFloat(const uint8_t* begin, const uint8_t* end) { return ParseReal<float>(begin, end); }
double ParseDouble(const char16_t* begin, const char16_t* end) { return ParseReal<double>(begin, end); }
double ParseDouble(const uint8_t* begin, const uint8_t* end) { return ParseReal<double>(begin, end); }

void AppendUtf8(std::string& out, uint32_t c) {
  // Uses one to four bytes by range: one below 0x80, two below 0x800, three below 0x10000, and
  // four otherwise.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    // A high surrogate followed by a low one joins into one code point: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    uint32_t c = byte(i);
    // The lead byte gives the number of continuation bytes: one for 110xxxxx, two for 1110xxxx and
    // three for 11110xxx; 9 marks a stray continuation byte or an invalid lead byte.
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    if (extra == 9 || i + extra >= text.size()) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: 0x1F for one continuation byte, 0x0F for two and 0x07
    // for three.
    if (extra) c &= 0x3F >> extra;
    bool ok = true;
    for (size_t k = 1; k <= extra; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values past U+10FFFF and encoded surrogates; only the lead byte is
    // skipped, so the bytes after it are examined afresh.
    if (!ok || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    i += extra + 1;
    // Code points above U+FFFF are split into a high and low surrogate pair.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}
