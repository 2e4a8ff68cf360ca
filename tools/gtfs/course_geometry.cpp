/*
 * Projects an edge's geographic course into picture pixels and drops the points that the picture
 * cannot show, using Douglas-Peucker. CoursePixels is the shared step: bend points take its kept
 * indices, and EdgeAngles runs it at full scale with a 0.5 pixel tolerance, then judges each end's
 * heading from the simplified points.
 */
#include "gtfs/course_geometry.h"

#include <cmath>

namespace gtfs {

namespace {

// How far out along an edge its heading is judged: past the stop's own mark.
constexpr double kHeadingDistance = 8;

// Douglas-Peucker with a stack of its own: a long shape must not run the stack out.
void Simplify(const std::vector<PixelPoint>& points, double tolerance2, std::vector<bool>* keep) {
  // Needs at least one point; each pair holds the two kept ends of a stretch still to be checked.
  std::vector<std::pair<size_t, size_t>> pending = {{0, points.size() - 1}};
  while (!pending.empty()) {
    const auto [first, last] = pending.back();
    pending.pop_back();
    // A stretch with no point between its ends has nothing to drop.
    if (last <= first + 1) continue;
    const double dx = points[last].x - points[first].x, dy = points[last].y - points[first].y;
    const double length2 = dx * dx + dy * dy;
    size_t worst = first;
    double worstDistance = -1;
    for (size_t i = first + 1; i < last; ++i) {
      const double px = points[i].x - points[first].x, py = points[i].y - points[first].y;
      const double cross = px * dy - py * dx;
      // Gives the squared distance from the line through the two ends. For ends (0,0) and (10,0)
      // and the point (5,3): cross = -30, so d2 = 900 / 100 = 9, that is 3 pixels. When the ends
      // coincide, the squared distance from the first end is used instead.
      const double d2 = length2 == 0 ? px * px + py * py : cross * cross / length2;
      if (d2 > worstDistance) worstDistance = d2, worst = i;
    }
    // Squared values are compared, which is why callers pass the tolerance squared. With tolerance
    // 1.5, the 3-pixel point above is kept.
    if (worstDistance <= tolerance2) continue;
    (*keep)[worst] = true;
    // Both halves are split again around the point just kept.
    pending.push_back({first, worst});
    pending.push_back({worst, last});
  }
}

double Heading(const std::vector<PixelPoint>& points, bool fromEnd) {
  const size_t n = points.size();
  const PixelPoint& at = fromEnd ? points[n - 1] : points[0];
  PixelPoint towards = fromEnd ? points[0] : points[n - 1];
  // Takes the first point at least kHeadingDistance away along the course. If none is that far, it
  // falls back to the opposite end.
  for (size_t k = 1; k < n; ++k) {
    const PixelPoint& p = fromEnd ? points[n - 1 - k] : points[k];
    if (std::hypot(p.x - at.x, p.y - at.y) >= kHeadingDistance) {
      towards = p;
      break;
    }
  }
  // y grows downwards in the picture; angles count counter-clockwise on the map.
  return std::atan2(-(towards.y - at.y), towards.x - at.x);
}

}  // namespace

std::vector<PixelPoint> CoursePixels(const SketchEdge& edge, const Projection& projection,
                                     double scale, double tolerance, std::vector<size_t>* kept) {
  std::vector<PixelPoint> points;
  points.reserve(edge.course.size());
  for (const GeoPoint& g : edge.course)
    points.push_back({projection.X(g.longitude) * scale, projection.Y(g.latitude) * scale});
  std::vector<bool> keep(points.size(), false);
  // The two ends are always kept, whatever the tolerance.
  keep.front() = keep.back() = true;
  Simplify(points, tolerance * tolerance, &keep);
  std::vector<PixelPoint> out;
  if (kept) kept->clear();
  for (size_t i = 0; i < points.size(); ++i) {
    if (!keep[i]) continue;
    out.push_back(points[i]);
    // kept[i] is the edge.course index of out[i].
    if (kept) kept->push_back(i);
  }
  return out;
}

std::vector<EdgeEnds> EdgeAngles(const Sketch& sketch, const Projection& projection) {
  std::vector<EdgeEnds> ends;
  ends.reserve(sketch.edges.size());
  for (const SketchEdge& edge : sketch.edges) {
    // Uses a finer tolerance than for drawing, so small turns near a stop still count.
    const std::vector<PixelPoint> points = CoursePixels(edge, projection, 1, 0.5);
    ends.push_back({Heading(points, false), Heading(points, true)});
  }
  return ends;
}

}  // namespace gtfs
