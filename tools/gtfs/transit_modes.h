// What kind of vehicle a route runs, as far as the picture cares: heavier modes are
// drawn wider and on top, so that a map with buses and trains stays readable.
#pragma once

#include <cstdint>

namespace gtfs {

// In drawing order: the last lies on top.
enum class TransitMode : int8_t { kBus, kTram, kSubway, kRail };

// From a route_type: the basic GTFS values and the extended (hundreds) ones.
inline TransitMode ModeOfRouteType(int32_t type) {
  if (type == 2 || (type >= 100 && type < 200)) return TransitMode::kRail;
  if (type == 1 || type == 12 || (type >= 400 && type < 500)) return TransitMode::kSubway;
  if (type == 3 || type == 11 || (type >= 200 && type < 300) || (type >= 700 && type < 900))
    return TransitMode::kBus;
  return TransitMode::kTram;  // trams, ferries, cable cars, funiculars
}

// A line's width and a stop mark's size, as shares of the style's.
inline double ModeWidth(TransitMode mode) {
  switch (mode) {
    case TransitMode::kBus: return 0.5;
    case TransitMode::kTram: return 0.75;
    case TransitMode::kSubway: return 1;
    case TransitMode::kRail: return 1.25;
  }
  return 1;
}

}  // namespace gtfs
