// Draws the sketch of an imported map: white ground; lines that share track side by
// side in the order given, each with a thin white edge, joined through the stops;
// walking links dashed; a white mark with a dark rim at every stop (a bar across a
// bundle, a dot where one line stops) and a complex's marks joined; no names.
// Antialiased, so the result has many colours; the caller reduces it for the picture
// file.
#pragma once

#include <cstdint>
#include <vector>

#include "gtfs/line_order.h"
#include "gtfs/map_projection.h"
#include "gtfs/map_sketch.h"

namespace gtfs {

// The viewer keeps other stations' names out of this square around each station, so
// every mark stays inside it (half its side, picture pixels).
inline constexpr double kMarkHalfSize = 14;

struct PaintStyle {
  double lineWidth = 3;      // pixels of the picture drawn
  double gap = 1;            // white between lines side by side; 0: no white edges
  bool stationMarks = true;
};

// Style for a picture of the projection's size: wider lines where the scale allows.
PaintStyle StyleFor(const Projection& projection);

// The picture, `width` pixels wide (the projection scaled to it), as 0xFFRRGGBB pixels
// (the top byte means nothing), top row first. Height follows the projection's shape.
struct TrueColourPicture {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
};
TrueColourPicture PaintMap(const Sketch& sketch, const LineOrder& order,
                           const Projection& projection, int32_t width, const PaintStyle& style);

}  // namespace gtfs
