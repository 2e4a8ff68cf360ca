#include "database/record_line.h"

#include <cstring>

#include "database/code_page_1252.h"
#include "platform/wide_text.h"

namespace {

template <typename Unit>
uint32_t CountUnit(const Unit* units, uint32_t length, char16_t c) {
  uint32_t count = 0;
  for (uint32_t i = 0; i < length; ++i) count += units[i] == c;
  return count;
}

}  // namespace

void RecordLine::SetBytes(const uint8_t* bytes, uint32_t units) {
  bytes_ = bytes;
  wide_ = nullptr;
  const void* zero = std::memchr(bytes, 0, units);
  length_ = zero ? static_cast<uint32_t>(static_cast<const uint8_t*>(zero) - bytes) : units;
  next_ = 0;
}

void RecordLine::SetWide(const char16_t* units, uint32_t count) {
  wide_ = units;
  bytes_ = nullptr;
  length_ = FindUnit(units, 0, count, 0);
  next_ = 0;
}

char16_t RecordLine::At(uint32_t i) const {
  return bytes_ ? CodePage1252ToUnicode(bytes_[i]) : wide_[i];
}

bool RecordLine::Equals(std::u16string_view text) const {
  return length_ == text.size() && StartsWith(text);
}

bool RecordLine::StartsWith(std::u16string_view prefix) const {
  if (prefix.size() > length_) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (At(static_cast<uint32_t>(i)) != prefix[i]) return false;
  return true;
}

uint32_t RecordLine::CountFields() const {
  if (length_ == 0) return 0;
  uint32_t separators =
      bytes_ ? CountUnit(bytes_, length_, kSeparator) : CountUnit(wide_, length_, kSeparator);
  // Every separator ends a field; what follows the last one is a field unless empty.
  return separators + (At(length_ - 1) != kSeparator ? 1 : 0);
}

namespace {

// The common plain decimal ("-73.987655": a sign, at most 15 digits, one point inside)
// read without the general conversion, to the same float: the digits and the power of
// ten are exact doubles, so their quotient is the double nearest the number, and
// rounding that to float gives the float nearest the number unless the double lies
// exactly halfway between two floats (then false, as for any other text).
template <typename Unit>
bool PlainDecimal(const Unit* p, const Unit* end, float* out) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  int64_t digits = 0;
  int count = 0, fraction = -1;
  for (; p != end; ++p) {
    if (*p >= '0' && *p <= '9') {
      if (++count > 15) return false;
      digits = digits * 10 + (*p - '0');
      if (fraction >= 0) ++fraction;
    } else if (*p == '.' && fraction < 0 && count > 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  if (count == 0 || fraction == 0) return false;
  const double value = static_cast<double>(digits) / kPowers[fraction < 0 ? 0 : fraction];
  // Halfway between two floats (all of these lie in the range of normal floats): of the
  // 29 bits a float drops from a double's 52, the first set and the rest clear.
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  if ((bits & 0x1FFFFFFFu) == 0x10000000u) return false;
  const float rounded = static_cast<float>(value);
  *out = negative ? -rounded : rounded;
  return true;
}

}  // namespace

float RecordLine::Float(Field f) const {
  float value;
  if (bytes_ ? PlainDecimal(bytes_ + f.begin, bytes_ + f.end, &value)
             : PlainDecimal(wide_ + f.begin, wide_ + f.end, &value))
    return value;
  return bytes_ ? ParseFloat(bytes_ + f.begin, bytes_ + f.end)
                : ParseFloat(wide_ + f.begin, wide_ + f.end);
}

double RecordLine::Double(Field f) const {
  return bytes_ ? ParseDouble(bytes_ + f.begin, bytes_ + f.end)
                : ParseDouble(wide_ + f.begin, wide_ + f.end);
}

bool RecordLine::HasNonSpace(Field f) const {
  for (uint32_t i = f.begin; i < f.end; ++i)
    if (At(i) != u' ') return true;
  return false;
}

uint32_t RecordLine::Find(Field f, uint32_t from, std::u16string_view text) const {
  if (text.empty()) return from;
  const char16_t first = text[0];
  for (uint32_t i = from; i < f.end && f.end - i >= text.size(); ++i) {
    // A byte of 0x80 or above never stands for an ASCII character, so an ASCII first
    // character is searched for as a byte.
    if (!bytes_) {
      i = FindUnit(wide_, i, f.end, first);
    } else if (first < 0x80) {
      i = FindUnit(bytes_, i, f.end, first);
    } else {
      while (i < f.end && At(i) != first) ++i;
    }
    if (i >= f.end || f.end - i < text.size()) break;
    uint32_t k = 1;
    while (k < text.size() && At(i + k) == text[k]) ++k;
    if (k == text.size()) return i;
  }
  return f.end;
}

void RecordLine::Widen(Field f, char16_t* dest) const {
  if (!bytes_) {
    std::memcpy(dest, wide_ + f.begin, f.length() * sizeof(char16_t));
    return;
  }
  const uint8_t* p = bytes_ + f.begin;
  const uint32_t n = f.length();
  uint32_t i = 0;
#if defined(__SSE2__)
  // Plain ASCII, as most texts are, widens sixteen bytes at a time; a block with any
  // other byte takes the table.
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    if (_mm_movemask_epi8(v)) {
      for (uint32_t k = i; k < i + 16; ++k) dest[k] = kCodePage1252ToUnicode.unicode[p[k]];
      continue;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i + 8), _mm_unpackhi_epi8(v, zero));
  }
#endif
  for (; i < n; ++i) dest[i] = kCodePage1252ToUnicode.unicode[p[i]];
}
