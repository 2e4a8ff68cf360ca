// One mark of a found route's drawing. The map holds the array (CMap::routeMarks) so
// that it goes with the map however route mode ends.
#pragma once

#include <cstdint>

inline constexpr int32_t MARK_TARGET = 1;
inline constexpr int32_t MARK_DISC = 2;

struct RouteMark {
  int32_t kind;     // MARK_TARGET, MARK_DISC, or 0 after the last
  uint32_t colour;  // 0xFFRRGGBB
  int32_t x, y;     // picture pixels
};
