// How far each station's mark reaches in the picture. The importer draws a white mark
// with a dark rim at every stop (a dot, a bar across a bundle, a complex's marks joined),
// each stop's inside a square round it; measuring the mark itself lets names sit close
// beside it and next to crowded neighbours, where the whole square would shut them out.
#pragma once

#include <cstdint>

#include "mapview/map_point.h"

struct PictureBitmap;

// Picture pixels [left, right) x [top, bottom) of the mark at (x, y), rim included: the
// white face connected to the stop, grown by the rim. A complex's joined marks may reach
// past the stop's square, up to kMarkReach squares wide. When no closed face is found
// (no white under the stop, or white running on into the ground), the square of
// half-size `half`, so a name never covers a mark it could not measure.
inline constexpr int32_t kMarkReach = 3;
MapRect MeasureStationMark(const PictureBitmap& picture, int32_t x, int32_t y, int32_t half);
