// Points and rectangles of the map view: picture pixels (origin top-left of the map
// picture) or window pixels (origin top-left of the map window's client area), as the
// operation using them says.
#pragma once

#include <cstdint>

struct MapPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct MapRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};
