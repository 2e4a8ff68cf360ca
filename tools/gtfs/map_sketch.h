// What the map picture shows, in degrees: the lines' courses in their colours, the
// stations' marks and the walking links. Built with the network (network_builder.h),
// placed by the projection (map_projection.h) and drawn by the painter (map_painter.h).
#pragma once

#include <cstdint>
#include <vector>

namespace gtfs {

struct GeoPoint {
  double latitude = 0, longitude = 0;
};

struct SketchLine {
  uint32_t colour = 0;                         // 0xRRGGBB
  std::vector<std::vector<GeoPoint>> courses;  // shapes, or straight from station to station
};

struct SketchStation {
  std::vector<GeoPoint> members;  // one mark each; a complex's marks are joined
};

struct Sketch {
  std::vector<SketchLine> lines;  // in drawing order, the first below
  std::vector<SketchStation> stations;
  std::vector<std::pair<GeoPoint, GeoPoint>> walks;
};

// The colours the picture is drawn with besides the lines' own (0xRRGGBB).
inline constexpr uint32_t kGroundColour = 0xFFFFFF;
inline constexpr uint32_t kRimColour = 0x202020;
inline constexpr uint32_t kWalkColour = 0x909090;

// Every colour the drawing of the sketch is made of.
inline std::vector<uint32_t> SketchColours(const Sketch& sketch) {
  std::vector<uint32_t> colours = {kGroundColour, kRimColour, kWalkColour};
  for (const SketchLine& line : sketch.lines) colours.push_back(line.colour);
  return colours;
}

}  // namespace gtfs
