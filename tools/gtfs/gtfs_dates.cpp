/*
 * Parses the feed's time and date fields and converts between calendar dates and day numbers.
 * Dates become day numbers through DaysFromCivil; DateText reverses that conversion, and WeekdayOf
 * works on the same numbering.
 */
#include <charconv>
#include <cstdio>

#include "gtfs/gtfs_feed.h"

namespace gtfs {

namespace {

// Every character is checked as a digit first, so a sign or space is refused, which from_chars
// would otherwise accept. Too many digits fail from_chars as out of range.
bool Digits(std::string_view text, int32_t* value) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return std::from_chars(text.data(), text.data() + text.size(), *value).ec == std::errc();
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int32_t DaysFromCivil(int32_t y, int32_t m, int32_t d) {
  // The year is counted from March, which puts February, and its leap day, at the end of the year.
  y -= m <= 2;
  const int32_t era = (y >= 0 ? y : y - 399) / 400;
  const int32_t yoe = y - era * 400;
  // Months are numbered from March as 0. March 1 gives (153*0+2)/5 = 0; January 1 gives
  // (153*10+2)/5 = 306.
  const int32_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int32_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

bool ParseGtfsTime(std::string_view text, int32_t* seconds) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const size_t first = text.find(':');
  if (first == std::string_view::npos || first == 0 || first > 3) return false;
  const size_t second = text.find(':', first + 1);
  // The hours may be one to three digits; minutes and seconds must be exactly two each. "7:05:09"
  // gives 25509 and "25:30:00" gives 91800. "07:5:09" is refused because the second colon is not
  // three places after the first.
  if (second != first + 3 || text.size() != second + 3) return false;
  int32_t h, m, s;
  if (!Digits(text.substr(0, first), &h) || !Digits(text.substr(first + 1, 2), &m) ||
      !Digits(text.substr(second + 1, 2), &s) || m > 59 || s > 59)
    return false;
  *seconds = h * 3600 + m * 60 + s;
  return true;
}

// Each day from 1 to 31 is accepted for any month; DaysFromCivil then counts from the month's
// start.
bool ParseGtfsDate(std::string_view text, int32_t* day) {
  int32_t y, m, d;
  if (text.size() != 8 || !Digits(text.substr(0, 4), &y) || !Digits(text.substr(4, 2), &m) ||
      !Digits(text.substr(6, 2), &d) || m < 1 || m > 12 || d < 1 || d > 31)
    return false;
  *day = DaysFromCivil(y, m, d);
  return true;
}

// Adding 7 corrects the negative remainder of days before day 0. Day -1 gives ((-1)+7+3)%7 = 2,
// one day before day 0's 3.
int WeekdayOf(int32_t day) {
  // 1970-01-01 was a Thursday (3 when Monday is 0).
  return static_cast<int>(((day % 7) + 7 + 3) % 7);
}

std::string DateText(int32_t day) {
  // Inverse of DaysFromCivil.
  int32_t z = day + 719468;
  const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int32_t doe = z - era * 146097;
  const int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int32_t y = yoe + era * 400;
  const int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int32_t mp = (5 * doy + 2) / 153;
  const int32_t d = doy - (153 * mp + 2) / 5 + 1;
  const int32_t m = mp + (mp < 10 ? 3 : -9);
  // The year was counted from March, so January and February belong to the next calendar year.
  y += m <= 2;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", static_cast<int>(y), static_cast<int>(m),
                static_cast<int>(d));
  return buffer;
}

}  // namespace gtfs
