// The marks of a found route: a target where the journey starts, ends or changes
// service, a disc in the line's colour at every other named stop. Built once after the
// route is found, drawn at every repaint in route mode.
#pragma once

#include <cstdint>

class CMap;
class UiServices;

inline constexpr int32_t MARK_TARGET = 1;
inline constexpr int32_t MARK_DISC = 2;

struct RouteMark {
  int32_t kind;     // MARK_TARGET, MARK_DISC, or 0 after the last
  uint32_t colour;  // 0xFFRRGGBB
  int32_t x, y;     // picture pixels
};

// Replaces the map's routeMarks from its valid route (nothing without one). When memory
// is short it beeps (through `ui`, if any) and leaves none.
void BuildRouteMarks(CMap& map, UiServices* ui);
void FreeRouteMarks(CMap& map);
