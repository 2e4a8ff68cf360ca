// What the map picture shows, in degrees: the track network (nodes where trains stop,
// edges along the track with the lines that ride them), the stations' marks and the
// walking links. Built with the network (network_builder.h), placed by the projection
// (map_projection.h), ordered (line_order.h) and drawn by the painter (map_painter.h).
#pragma once

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "gtfs/transit_modes.h"

namespace gtfs {

struct GeoPoint {
  double latitude = 0, longitude = 0;
};

struct SketchLine {
  uint32_t colour = 0;  // 0xRRGGBB
  TransitMode mode = TransitMode::kSubway;
};

// A place where trains stop: one feed station (a complex has several).
struct SketchNode {
  GeoPoint at;
  int32_t station = -1;  // index into Network::stations
};

// One stretch of track between two neighbouring stops, with every line that rides it.
struct SketchEdge {
  int32_t from = 0, to = 0;       // node indices, from < to
  std::vector<GeoPoint> course;   // from `from` to `to`, both ends included
  std::vector<int32_t> lines;     // indices into Sketch::lines, ascending
};

// A line rides edge `a`, stops at `node` and goes on along edge `b` (a < b).
struct SketchThrough {
  int32_t node = 0, line = 0, a = 0, b = 0;
  friend bool operator<(const SketchThrough& x, const SketchThrough& y) {
    return std::tie(x.node, x.line, x.a, x.b) < std::tie(y.node, y.line, y.a, y.b);
  }
  friend bool operator==(const SketchThrough& x, const SketchThrough& y) {
    return std::tie(x.node, x.line, x.a, x.b) == std::tie(y.node, y.line, y.a, y.b);
  }
};

struct SketchStation {
  std::vector<int32_t> nodes;  // one mark each; a complex's marks are joined
};

struct Sketch {
  std::vector<SketchLine> lines;  // index = the network's line index
  std::vector<SketchNode> nodes;
  std::vector<SketchEdge> edges;
  std::vector<SketchThrough> throughs;  // sorted, each once
  std::vector<SketchStation> stations;  // index = the network's station index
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
