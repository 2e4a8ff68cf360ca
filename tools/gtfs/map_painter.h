// Draws the sketch of an imported map: white ground, the lines in their colours along
// their courses, walking links dashed, stations as small white marks with a dark rim
// (a complex's marks joined), no names. Antialiased, so the result has many colours;
// the caller reduces it for the picture file.
#pragma once

#include <cstdint>
#include <vector>

#include "gtfs/map_projection.h"
#include "gtfs/map_sketch.h"

namespace gtfs {

struct PaintStyle {
  double lineWidth = 3;      // pixels of the picture drawn
  double stationRadius = 3;  // 0: no station marks
};

// Style for a picture of the projection's size: wider lines where the scale allows.
PaintStyle StyleFor(const Projection& projection);

// The picture, `width` pixels wide (the projection scaled to it), as 0x00RRGGBB pixels,
// top row first. Height follows the projection's shape.
struct TrueColourPicture {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
};
TrueColourPicture PaintMap(const Sketch& sketch, const Projection& projection, int32_t width,
                           const PaintStyle& style);

}  // namespace gtfs
