// The figures of a stop pattern: how often it runs and how long each hop takes, in
// tenths of a minute, from the scheduled times of its trips in seconds.
#pragma once

#include <cstdint>
#include <vector>

namespace gtfs {

inline constexpr int32_t kLongestHeadway = 1200;  // tenths: a rarer pattern shows 2 hours
// Headways are taken from departures in the day's main hours, seconds of the day.
inline constexpr int32_t kDaytimeStart = 6 * 3600, kDaytimeEnd = 22 * 3600;

// Seconds -> tenths of a minute, rounded.
int32_t Tenths(int64_t seconds);

// Typical headway from the departures of a pattern (seconds, any order): the median
// gap between departures in the day's main hours (or over the whole day when those
// have fewer than two gaps), at most kLongestHeadway, which is also the figure for a
// lone trip.
int32_t TypicalHeadway(std::vector<int32_t> departures);

// Hop times from each trip's hop times in seconds (all of one length): the median per
// hop, rounded so that sums of consecutive hops stay within a tenth of the sums of the
// medians, each at least 1.
std::vector<int32_t> TypicalHopTimes(const std::vector<std::vector<int32_t>>& tripHops);

}  // namespace gtfs
