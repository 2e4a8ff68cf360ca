// One line of a map database as the loader parses it: split into fields where it lies,
// numbers read straight from its units, and only the texts the model keeps widened to
// UTF-16. It reads exactly as the line copied into the loader's line buffer and split
// with NextField would: cut to the buffer, ended by a zero unit, "," between fields,
// a trailing empty field absent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/wide_text.h"

class RecordLine {
 public:
  struct Field {
    uint32_t begin = 0, end = 0;  // units of the line
    bool empty() const { return begin == end; }
    uint32_t length() const { return end - begin; }
  };

  // The line as code page 1252 bytes or as UTF-16 units, `units` long; it is cut at
  // its first zero unit. The units must stay put while the line is used.
  void SetBytes(const uint8_t* bytes, uint32_t units);
  void SetWide(const char16_t* units, uint32_t count);
  // SetBytes for units the caller knows to hold no zero unit.
  void SetBytesWithoutZero(const uint8_t* bytes, uint32_t units) {
    bytes_ = bytes;
    wide_ = nullptr;
    length_ = units;
    next_ = 0;
  }

  uint32_t length() const { return length_; }
  Field Whole() const { return Field{0, length_}; }
  bool IsComment(char16_t start) const { return length_ > 0 && At(0) == start; }
  bool Equals(std::u16string_view text) const;
  bool StartsWith(std::u16string_view prefix) const;

  // Starts splitting again from the first field.
  void Restart() { next_ = 0; }
  // The next field, as NextField gives it; false once the line is used up. Here, as
  // Int is, because the loader calls both for every number of the file.
  bool Next(Field* field) {
    if (next_ >= length_) return false;
    uint32_t end = bytes_ ? FindUnit(bytes_, next_, length_, kSeparator)
                          : FindUnit(wide_, next_, length_, kSeparator);
    *field = Field{next_, end};
    next_ = end < length_ ? end + 1 : length_;
    return true;
  }
  // How many fields Next would give from the start.
  uint32_t CountFields() const;

  int32_t Int(Field f) const {
    return bytes_ ? ParseInt(bytes_ + f.begin, bytes_ + f.end)
                  : ParseInt(wide_ + f.begin, wide_ + f.end);
  }
  // Every field from the first, read as Int reads it, in one walk: values[i] is field
  // i's number, bit i of *empty (for i < 64) tells that field i is empty. Stops after
  // `most` fields; returns how many were read (as many as Next would give, at most).
  uint32_t IntFields(int32_t* values, uint32_t most, uint64_t* empty) const {
    return bytes_ ? IntFieldsOf(bytes_, length_, values, most, empty)
                  : IntFieldsOf(wide_, length_, values, most, empty);
  }
  float Float(Field field) const;
  double Double(Field field) const;
  bool HasNonSpace(Field field) const;
  // Where `text` next occurs in the field from unit `from` on; field.end when it does not.
  uint32_t Find(Field field, uint32_t from, std::u16string_view text) const;
  // Writes the field as UTF-16 into dest, which must hold field.length() units; no
  // terminating zero.
  void Widen(Field field, char16_t* dest) const;

 private:
  static constexpr char16_t kSeparator = u',';

  // Fields are short: a plain loop beats a library search that must first be called;
  // bytes are compared sixteen at a time while that many are left.
  template <typename Unit>
  static uint32_t FindUnit(const Unit* units, uint32_t from, uint32_t to, char16_t c) {
#if defined(__SSE2__)
    if constexpr (sizeof(Unit) == 1) {
      if (c < 0x80) {
        const __m128i wanted = _mm_set1_epi8(static_cast<char>(c));
        for (; to - from >= 16; from += 16) {
          const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + from));
          const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
          if (mask) return from + static_cast<uint32_t>(__builtin_ctz(mask));
        }
      }
    }
#endif
    for (uint32_t i = from; i < to; ++i)
      if (units[i] == c) return i;
    return to;
  }
  char16_t At(uint32_t i) const;
  // How many of the eight bytes at p are decimal digits before the first that is not.
  static uint32_t LeadingDigits(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    // A digit's byte has 3 in its high half both as it is and with 6 added. A carry out
    // of a byte comes only from a byte that is no digit, and goes only to later bytes.
    const uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;
    const uint64_t t = (v & kHigh) | (((v + 0x0606060606060606ull) & kHigh) >> 4);
    const uint64_t other = t ^ 0x3333333333333333ull;
    return other ? static_cast<uint32_t>(__builtin_ctzll(other)) / 8 : 8;
  }
  // The value of the 1 to 8 digits at p (eight bytes readable).
  static uint32_t DigitsValue(const uint8_t* p, uint32_t digits) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    v <<= 8 * (8 - digits);  // the first digit is the lowest byte: zeros lead
    v = ((v & 0x0F0F0F0F0F0F0F0Full) * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFull) * 6553601) >> 16;
    return static_cast<uint32_t>(((v & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32);
  }
  template <typename Unit>
  static uint32_t IntFieldsOf(const Unit* units, uint32_t length, int32_t* values, uint32_t most,
                              uint64_t* empty);

  const uint8_t* bytes_ = nullptr;
  const char16_t* wide_ = nullptr;
  uint32_t length_ = 0;
  uint32_t next_ = 0;
};

template <typename Unit>
uint32_t RecordLine::IntFieldsOf(const Unit* units, uint32_t length, int32_t* values,
                                 uint32_t most, uint64_t* empty) {
  *empty = 0;
  uint32_t count = 0;
  for (uint32_t i = 0; i < length && count < most;) {
    const uint32_t begin = i;
    if constexpr (sizeof(Unit) == 1) {
      // Most fields are a few digits and a separator: eight bytes at a time.
      uint32_t digits;
      if (length - i >= 8 && (digits = LeadingDigits(units + i)) > 0 && digits < 8 &&
          units[i + digits] == kSeparator) {
        values[count++] = static_cast<int32_t>(DigitsValue(units + i, digits));
        i += digits + 1;
        continue;
      }
    }
    // ParseInt's reading, stopped by the separator as the field's end would stop it:
    // a separator is neither space, sign nor digit.
    while (i < length && (units[i] == ' ' || (units[i] >= 9 && units[i] <= 13))) ++i;
    bool negative = false;
    if (i < length && (units[i] == '+' || units[i] == '-')) negative = units[i++] == '-';
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
    for (; i < length && units[i] >= '0' && units[i] <= '9'; ++i)
      if (value < kLimit) value = value * 10 + (units[i] - '0');
    if (negative) value = -value;
    values[count] = value > INT32_MAX ? INT32_MAX
                    : value < INT32_MIN ? INT32_MIN
                                        : static_cast<int32_t>(value);
    while (i < length && units[i] != kSeparator) ++i;
    if (i == begin && count < 64) *empty |= uint64_t{1} << count;
    ++count;
    ++i;  // past the separator; a separator ending the line leaves no field after it
  }
  return count;
}

