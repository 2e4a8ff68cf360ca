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

}  // namespace gtfs
