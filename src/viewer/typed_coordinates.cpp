#include "viewer/typed_coordinates.h"

#include <charconv>
#include <string>

namespace {

bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Reads one number at `at` (leading white space and a sign allowed); false when there
// is none. `at` moves past what was read.
bool ReadNumber(std::u16string_view text, size_t* at, float* value) {
  size_t i = *at;
  while (i < text.size() && IsSpace(text[i])) ++i;
  std::string ascii;  // the number's characters; anything else ends it
  if (i < text.size() && text[i] == u'+') ++i;
  const size_t start = i;
  for (; i < text.size() && text[i] < 0x80; ++i) ascii += static_cast<char>(text[i]);
  const char* first = ascii.c_str();
  if (!ascii.empty() && ascii[0] == '-' && ascii.size() > 1 && ascii[1] == '+') return false;
  float number = 0;
  const auto [end, error] = std::from_chars(first, first + ascii.size(), number);
  if (error != std::errc() || end == first) return false;
  *value = number;
  *at = start + static_cast<size_t>(end - first);
  return true;
}

}  // namespace

bool ParseTypedCoordinates(std::u16string_view text, float* latitude, float* longitude) {
  *latitude = 0;
  *longitude = 0;
  size_t at = 0;
  if (ReadNumber(text, &at, latitude) && at < text.size() && text[at] == u',') {
    ++at;
    ReadNumber(text, &at, longitude);
  }
  return *latitude != 0 && *longitude != 0;
}
