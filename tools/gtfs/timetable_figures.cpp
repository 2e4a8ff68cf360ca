/*
 * Reduces a pattern's scheduled seconds to figures in tenths of a minute, using lower medians so
 * that one odd trip does not move the result.
 */
#include "gtfs/timetable_figures.h"

#include <algorithm>

namespace gtfs {

namespace {

template <typename T>
T LowerMedian(std::vector<T> values) {
  // With an even count this takes the lower of the two middle values, so of four values it is the
  // second smallest.
  std::nth_element(values.begin(), values.begin() + (values.size() - 1) / 2, values.end());
  return values[(values.size() - 1) / 2];
}

}  // namespace

// Adding half of six seconds before the division rounds to the nearest tenth: 87 s gives 90 / 6 =
// 15.
int32_t Tenths(int64_t seconds) { return static_cast<int32_t>((seconds + 3) / 6); }

int32_t TypicalHeadway(std::vector<int32_t> departures) {
  std::sort(departures.begin(), departures.end());
  std::vector<int32_t> daytime, all;
  for (size_t i = 1; i < departures.size(); ++i) {
    const int32_t gap = departures[i] - departures[i - 1];
    // Two trips at the same moment are one departure for a passenger.
    if (gap == 0) continue;
    all.push_back(gap);
    if (departures[i - 1] >= kDaytimeStart && departures[i - 1] < kDaytimeEnd)
      daytime.push_back(gap);
  }
  if (all.empty()) return kLongestHeadway;
  const int32_t gap = LowerMedian(daytime.size() >= 2 ? daytime : all);
  return std::clamp(Tenths(gap), 1, kLongestHeadway);
}

std::vector<int32_t> TypicalHopTimes(const std::vector<std::vector<int32_t>>& tripHops) {
  std::vector<int32_t> times;
  if (tripHops.empty()) return times;
  const size_t hops = tripHops[0].size();
  int64_t sum = 0;
  int32_t placed = 0;  // tenths given out so far
  for (size_t h = 0; h < hops; ++h) {
    std::vector<int32_t> values;
    for (const auto& trip : tripHops) values.push_back(trip[h]);
    sum += LowerMedian(std::move(values));
    // Rounds the running sum rather than each hop, so errors do not pile up: medians of 40, 40 and
    // 40 s give sums of 7, 13 and 20 tenths, and so hops of 7, 6 and 7.
    const int32_t tenths = std::max(1, Tenths(sum) - placed);
    times.push_back(tenths);
    placed += tenths;
  }
  return times;
}

}  // namespace gtfs
