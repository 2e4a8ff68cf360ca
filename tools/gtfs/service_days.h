// Which timetable variants a feed offers: the typical set of services on weekdays, on
// Saturdays and on Sundays, found by looking at every day the feed covers. Day types
// that run exactly the same services become one variant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gtfs/gtfs_feed.h"

namespace gtfs {

struct ServiceDay {
  std::string name;               // "Weekday", "Saturday", "Sunday", "Weekend", ...
  std::string days;               // e.g. "Monday to Friday"
  std::vector<int32_t> services;  // feed service indices, ascending
  int32_t sampleDay = 0;          // the first day with exactly these services
  int32_t dayCount = 0;           // days of the day type with exactly these services
};

// The feed's days are those of its calendars, cut to feed_info's range when it gives
// one, and at most kMaxDaysLooked at from the first. Empty when no day has service.
inline constexpr int32_t kMaxDaysLooked = 400;
std::vector<ServiceDay> FindServiceDays(const Feed& feed);

// The services running on one day, ascending.
std::vector<int32_t> ServicesOn(const Feed& feed, int32_t day);

}  // namespace gtfs
