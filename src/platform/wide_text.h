// Zero-terminated UTF-16 texts as the model keeps them, and the few C-library
// conversions the file parsers rely on. Every copy into a fixed array is bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Number of characters before the terminating zero; 0 for null.
size_t TextLength(const char16_t* text);

// Copies at most capacity - 1 characters of src into dest and terminates it.
// Returns the number of characters stored. Does nothing when capacity is 0.
size_t CopyText(char16_t* dest, size_t capacity, std::u16string_view src);
size_t CopyText(char16_t* dest, size_t capacity, const char16_t* src);

// Appends to the zero-terminated text in dest, never beyond capacity (including the
// terminating zero). Returns the new length.
size_t AppendText(char16_t* dest, size_t capacity, std::u16string_view src);

// Exact, case-sensitive comparisons; a null text equals nothing.
bool TextEquals(const char16_t* a, const char16_t* b);
bool StartsWith(std::u16string_view text, std::u16string_view prefix);

// The leading decimal integer of a text: white space skipped, an optional sign, then
// digits up to the first other character; 0 without digits. Saturates at the 32-bit
// limits instead of overflowing.
int32_t ParseInt(const char16_t* text);

// A decimal real number as the "%f" / "%lf" conversions read it (leading white space,
// sign, digits, point, exponent, inf, nan); 0 when the text does not convert. Locale
// independent: the decimal point is always ".".
float ParseFloat(const char16_t* text);
double ParseDouble(const char16_t* text);

// The same three on the units from begin to end, which need not end in a zero:
// UTF-16 units, or code page 1252 bytes (which agree with UTF-16 on ASCII, and only
// ASCII makes a number). ParseInt is here whole because loaders call it per field;
// with a null end it reads up to a zero unit, which is neither space nor digit.
template <typename Unit>
inline int32_t ParseInt(const Unit* text, const Unit* end) {
  if (!text) return 0;
  auto isSpace = [](Unit c) { return c == ' ' || (c >= 9 && c <= 13); };
  while (text != end && isSpace(*text)) ++text;
  bool negative = false;
  if (text != end && (*text == '+' || *text == '-')) {
    negative = *text == '-';
    ++text;
  }
  int64_t value = 0;
  constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
  for (; text != end && *text >= '0' && *text <= '9'; ++text)
    if (value < kLimit) value = value * 10 + (*text - '0');
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}
float ParseFloat(const char16_t* begin, const char16_t* end);
float ParseFloat(const uint8_t* begin, const uint8_t* end);
double ParseDouble(const char16_t* begin, const char16_t* end);
double ParseDouble(const uint8_t* begin, const uint8_t* end);

// Appends one code point (at most U+10FFFF) to a UTF-8 string.
void AppendUtf8(std::string& out, uint32_t codePoint);

// UTF-16 <-> UTF-8 at the program's edges. Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// Literal helper: u"..." views are the usual way of passing texts around.
inline std::u16string_view View(const char16_t* text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}
