// The zoom levels of the map view.
#pragma once

#include <cstdint>

// Scale in percent at each level, 1 (strongest enlargement) to 9 (strongest reduction);
// the zeros at 0 and 10 mark the ends of the table.
inline constexpr int32_t ZOOM_LEVELS[11] = {0, 800, 400, 200, 100, 50, 35, 25, 15, 10, 0};
inline constexpr int32_t kZoomLevelFirst = 1;
inline constexpr int32_t kZoomLevelLast = 9;
inline constexpr int32_t DEFAULT_ZOOM_INDEX = 4;  // 100 %
