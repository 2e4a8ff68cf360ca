/*
 * Decides which services run on a day from calendar ranges, weekday bits and date exceptions, then
 * applies that test to every day of the feed's span. For each of weekday, Saturday and Sunday it
 * counts how often each exact set of services occurs. The most frequent set is kept as that day
 * type's typical set, and on a tie the one seen earliest. Day types whose typical sets match
 * become one variant, with a combined name and day count.
 */
#include "gtfs/service_days.h"

#include <algorithm>
#include <climits>
#include <map>

namespace gtfs {

std::vector<int32_t> ServicesOn(const Feed& feed, int32_t day) {
  std::vector<int32_t> active;
  const int weekday = WeekdayOf(day);
  for (size_t s = 0; s < feed.services.size(); ++s) {
    const Service& service = feed.services[s];
    // Bit WeekdayOf(day) of weekdays says whether the calendar runs on that weekday; a service
    // without a calendar can run only through exceptions.
    bool on = service.hasCalendar && day >= service.startDay && day <= service.endDay &&
              (service.weekdays >> weekday & 1);
    // Later rows for the same day win, as a feed's author would read the table.
    for (const auto& [date, type] : service.exceptions)
      if (date == day) on = type == 1;
    if (on) active.push_back(static_cast<int32_t>(s));
  }
  return active;
}

std::vector<ServiceDay> FindServiceDays(const Feed& feed) {
  int32_t first = INT32_MAX, last = INT32_MIN;
  for (const Service& service : feed.services) {
    if (service.hasCalendar) {
      first = std::min(first, service.startDay);
      last = std::max(last, service.endDay);
    }
    for (const auto& exception : service.exceptions) {
      first = std::min(first, exception.first);
      last = std::max(last, exception.first);
    }
  }
  // feed_info's range only narrows the span, and a bound that would leave the span empty is
  // skipped; a negative bound is skipped too.
  if (feed.info.startDay >= 0 && feed.info.startDay <= last)
    first = std::max(first, feed.info.startDay);
  if (feed.info.endDay >= 0 && feed.info.endDay >= first) last = std::min(last, feed.info.endDay);
  if (first > last) return {};
  // Caps the scan at kMaxDaysLooked days; int64 arithmetic keeps first plus the count from
  // overflowing.
  last = std::min<int64_t>(last, int64_t{first} + kMaxDaysLooked - 1);

  // Per day type (0 weekday, 1 Saturday, 2 Sunday): how often each set of services
  // runs, and the first day it does.
  struct Seen {
    int32_t count = 0;
    int32_t firstDay = 0;
  };
  std::map<std::vector<int32_t>, Seen> seen[3];
  for (int32_t day = first; day <= last; ++day) {
    std::vector<int32_t> active = ServicesOn(feed, day);
    if (active.empty()) continue;
    const int weekday = WeekdayOf(day);
    // Weekdays 0 to 4 become type 0, while 5 and 6 become types 1 and 2, so weekday 5 is Saturday
    // and 6 is Sunday.
    const int type = weekday < 5 ? 0 : weekday - 4;
    Seen& entry = seen[type][active];
    // The post-increment stores the day only when this set is seen for the first time.
    if (entry.count++ == 0) entry.firstDay = day;
  }
  ServiceDay typical[3];
  bool has[3] = {};
  for (int type = 0; type < 3; ++type) {
    const std::pair<const std::vector<int32_t>, Seen>* best = nullptr;
    // Each day yields only one set, so first days differ between sets and the tie-break settles
    // every case whatever the map's order.
    for (const auto& entry : seen[type]) {
      if (!best || entry.second.count > best->second.count ||
          (entry.second.count == best->second.count &&
           entry.second.firstDay < best->second.firstDay))
        best = &entry;
    }
    if (!best) continue;
    has[type] = true;
    typical[type].services = best->first;
    typical[type].sampleDay = best->second.firstDay;
    typical[type].dayCount = best->second.count;
  }

  // Indexed by the mask of merged types, with bit 0 for weekday, bit 1 for Saturday and bit 2 for
  // Sunday: Saturday merged with Sunday gives 2|4 = 6, "Weekend". The mask is never 0.
  static const char* kNames[8] = {
      "",        "Weekday",  "Saturday", "Monday to Saturday", "Sunday", "Weekday and Sunday",
      "Weekend", "Every day"};
  static const char* kDays[8] = {"",
                                 "Monday to Friday",
                                 "Saturday",
                                 "Monday to Saturday",
                                 "Sunday",
                                 "Monday to Friday and Sunday",
                                 "Saturday and Sunday",
                                 "Monday to Sunday"};
  std::vector<ServiceDay> days;
  bool used[3] = {};
  for (int type = 0; type < 3; ++type) {
    if (!has[type] || used[type]) continue;
    int mask = 1 << type;
    ServiceDay day = typical[type];
    // Only later types merge into an earlier one, and a merged type is marked used so it gets no
    // variant of its own; sampleDay stays that of the earlier type.
    for (int other = type + 1; other < 3; ++other) {
      if (has[other] && !used[other] && typical[other].services == day.services) {
        used[other] = true;
        mask |= 1 << other;
        day.dayCount += typical[other].dayCount;
      }
    }
    day.name = kNames[mask];
    day.days = kDays[mask];
    days.push_back(std::move(day));
  }
  return days;
}

}  // namespace gtfs
