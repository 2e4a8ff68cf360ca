// Edges of the track network in picture pixels: their courses simplified to what the
// picture can show, and the directions in which they leave their stops.
#pragma once

#include <vector>

#include "gtfs/line_order.h"
#include "gtfs/map_projection.h"
#include "gtfs/map_sketch.h"

namespace gtfs {

struct PixelPoint {
  double x = 0, y = 0;
};

// The course of an edge in pixels of a picture `scale` times the projection's size,
// without the points that move it by less than `tolerance` pixels (Douglas-Peucker).
// `kept` (when given) receives the indices into edge.course of the points kept.
std::vector<PixelPoint> CoursePixels(const SketchEdge& edge, const Projection& projection,
                                     double scale, double tolerance,
                                     std::vector<size_t>* kept = nullptr);

// Where each edge heads as it leaves each end, judged a few pixels out at full scale.
std::vector<EdgeEnds> EdgeAngles(const Sketch& sketch, const Projection& projection);

}  // namespace gtfs
