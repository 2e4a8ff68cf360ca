#include "gps/nmea_parser.h"

#include <cstdint>
#include <cstring>

#include "gps/nmea_format.h"
#include "platform/wide_text.h"

namespace {

// The number readers work on UTF-16 text; a field is at most a sentence long.
class WideField {
 public:
  explicit WideField(std::string_view field) {
    size_t n = field.size() < kNmeaSentenceBytes ? field.size() : kNmeaSentenceBytes;
    for (size_t i = 0; i < n; ++i) text_[i] = static_cast<unsigned char>(field[i]);
    text_[n] = 0;
  }
  const char16_t* text() const { return text_; }

 private:
  char16_t text_[kNmeaSentenceBytes + 1];
};

double ReadDecimal(std::string_view text) { return ParseDouble(WideField(text).text()); }

// Fields are the pieces between commas; an empty piece at the very end is no field.
constexpr int kMaxFields = 7;  // both sentence types need fields 0 to 6

int SplitFields(std::string_view text, std::string_view* fields) {
  int count = 0;
  size_t position = 0;
  while (count < kMaxFields && position < text.size()) {
    size_t comma = text.find(kNmeaFieldSeparator, position);
    if (comma == std::string_view::npos) comma = text.size();
    fields[count++] = text.substr(position, comma - position);
    position = comma + 1;
  }
  return count;
}

bool FirstIs(std::string_view field, char c) { return !field.empty() && field[0] == c; }

// Latitude, its hemisphere, longitude, its hemisphere: the four fields from `first`.
bool ReadCoordinates(const std::string_view* fields, int first, GpsPosition* position) {
  double latitude, longitude;
  if (!ParseNmeaCoordinate(fields[first], &latitude) ||
      !ParseNmeaCoordinate(fields[first + 2], &longitude)) {
    return false;
  }
  if (FirstIs(fields[first + 1], 'S')) latitude = -latitude;
  if (FirstIs(fields[first + 3], 'W')) longitude = -longitude;
  position->latitude = latitude;
  position->longitude = longitude;
  return true;
}

}  // namespace

bool ParseNmeaCoordinate(std::string_view field, double* degrees) {
  if (field.empty()) {
    *degrees = 0.0;
    return true;
  }
  size_t point = field.find('.');
  // Fewer than two characters before the point leave no minutes to read.
  if (point == std::string_view::npos || point < 2) return false;
  double whole = ReadDecimal(field.substr(0, point - 2));
  double minutes = ReadDecimal(field.substr(point - 2));
  *degrees = whole + minutes * (1.0 / 60.0);
  return true;
}

bool ParseNmeaSentence(std::string_view sentence, GpsPosition* out) {
  // The sentence is handled as C text: a zero byte from a noisy line ends it.
  size_t zero = sentence.find('\0');
  if (zero != std::string_view::npos) sentence = sentence.substr(0, zero);
  if (sentence.size() < 6) return false;
  std::string_view type = sentence.substr(3, 3);  // after "$" and the two-letter talker
  bool gga = type == "GGA";
  if (!gga && type != "RMC") return false;

  std::string_view fields[kMaxFields];
  if (SplitFields(sentence, fields) < kMaxFields) return false;

  GpsPosition position;
  if (gga) {
    if (!ReadCoordinates(fields, 2, &position)) return false;
    position.fixQuality = ParseInt(WideField(fields[6]).text());
  } else {
    if (FirstIs(fields[2], 'V')) return false;
    if (!ReadCoordinates(fields, 3, &position)) return false;
    position.fixQuality = 1;
  }
  *out = position;
  return true;
}

bool IsWellFormedNmea(std::string_view sentence) {
  while (!sentence.empty() && (sentence.back() == '\n' || sentence.back() == '\r'))
    sentence.remove_suffix(1);
  if (sentence.size() < 6 || (sentence[0] != '$' && sentence[0] != '!')) return false;
  uint8_t sum = 0;
  size_t i = 1;
  for (; i < sentence.size() && sentence[i] != '*'; ++i) {
    const auto c = static_cast<uint8_t>(sentence[i]);
    if (c < 0x20 || c > 0x7E) return false;
    sum ^= c;
  }
  if (i == sentence.size()) return true;  // no checksum given
  if (sentence.size() != i + 3) return false;
  const auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  const int high = hex(sentence[i + 1]), low = hex(sentence[i + 2]);
  return high >= 0 && low >= 0 && high * 16 + low == sum;
}
