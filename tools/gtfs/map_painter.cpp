// QtGui's raster painter does the drawing; it needs no display and no application
// object for pictures in memory.
#include "gtfs/map_painter.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "gtfs/course_geometry.h"

namespace gtfs {

namespace {

// Courses are simplified to half a pixel: finer detail does not show.
constexpr double kCourseTolerance = 0.5;
// Lines stop this share of an edge short of a stop at most, to turn through it.
constexpr double kMostTrim = 0.4;
// Sharp bends of a line beside others are mitred no further than this.
constexpr double kMiterLimit = 2;

QPointF Point(const PixelPoint& p) { return QPointF(p.x, p.y); }

double Length(const QPointF& p) { return std::hypot(p.x(), p.y()); }

QPointF Unit(const QPointF& p) {
  const double length = Length(p);
  return length > 0 ? p / length : QPointF(0, 0);
}

// The polyline from arc length `from` to arc length `to` along it.
QPolygonF Cut(const std::vector<PixelPoint>& points, double from, double to) {
  QPolygonF out;
  double at = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const QPointF a = Point(points[i]), b = Point(points[i + 1]);
    const double length = Length(b - a);
    const double next = at + length;
    if (next >= from && at <= to && length > 0) {
      if (out.isEmpty()) out << a + (b - a) * ((std::max(from, at) - at) / length);
      if (next <= to) {
        out << b;
      } else {
        out << a + (b - a) * ((to - at) / length);
        break;
      }
    }
    at = next;
  }
  if (out.size() == 1) out << out[0];
  return out;
}

// The polyline moved `distance` to its right (picture y grows downwards).
QPolygonF Offset(const QPolygonF& line, double distance) {
  if (distance == 0 || line.size() < 2) return line;
  QPolygonF out;
  const int n = static_cast<int>(line.size());
  auto normal = [&](int i) {  // right of segment i
    const QPointF d = Unit(line[i + 1] - line[i]);
    return QPointF(-d.y(), d.x());
  };
  for (int i = 0; i < n; ++i) {
    QPointF shift;
    if (i == 0) {
      shift = normal(0);
    } else if (i == n - 1) {
      shift = normal(n - 2);
    } else {
      const QPointF a = normal(i - 1), b = normal(i);
      const QPointF mid = Unit(a + b);
      const double cosine = mid.x() * a.x() + mid.y() * a.y();
      shift = cosine > 1 / kMiterLimit ? mid / cosine : mid * kMiterLimit;
      if (Length(a + b) == 0) shift = a;
    }
    out << line[i] + shift * distance;
  }
  return out;
}

struct Stripe {
  QPolygonF points;
};

// The same path made anew. Drawing a path leaves a converted copy of its points cached
// in it; drawn from a fresh copy, that goes when the copy does, rather than staying with
// every path of the map (tens of megabytes for a city's buses).
QPainterPath Fresh(const QPainterPath& path) {
  QPainterPath out;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    if (e.isMoveTo()) {
      out.moveTo(e);
    } else if (e.isLineTo()) {
      out.lineTo(e);
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      out.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
      i += 2;
    }
  }
  return out;
}

}  // namespace

PaintStyle StyleFor(const Projection& projection) {
  // Pixels per kilometre east-west: a city fits at about 50, a district at a few hundred.
  const double kilometres =
      (projection.rightLongitude - projection.leftLongitude) * 111.32 *
      std::cos((projection.topLatitude + projection.bottomLatitude) / 2 * 3.14159265358979 / 180);
  const double perKilometre = projection.width / std::max(kilometres, 0.001);
  PaintStyle style;
  style.lineWidth = std::clamp(1.5 + perKilometre / 40, 2.0, 5.0);
  style.gap = std::max(1.0, style.lineWidth / 3);
  return style;
}

MapPainting::MapPainting(const Sketch& sketch, const LineOrder& order,
                         const Projection& projection, int32_t width, const PaintStyle& style)
    : width_(width) {
  const double scale = static_cast<double>(width) / projection.width;
  height_ = std::max<int32_t>(1, static_cast<int32_t>(std::lround(projection.height * scale)));

  const double pitch = style.lineWidth + style.gap;
  // Each line as wide as its mode asks; a line never thinner than a pixel.
  std::vector<double> widths;
  for (const SketchLine& line : sketch.lines)
    widths.push_back(std::max(std::min(1.0, style.lineWidth), style.lineWidth * ModeWidth(line.mode)));
  // Where each line of an edge runs, from the centre, and how wide the bundle is. Lines
  // of one width keep one pitch; mixed ones take each its own width and the gap.
  std::vector<std::vector<double>> offsets(sketch.edges.size());
  std::vector<double> spans(sketch.edges.size());
  for (size_t e = 0; e < sketch.edges.size(); ++e) {
    const std::vector<int32_t>& lines = order[e];
    const size_t n = lines.size();
    const bool uniform = std::all_of(lines.begin(), lines.end(),
                                     [&](int32_t l) { return widths[l] == style.lineWidth; });
    if (uniform) {
      spans[e] = static_cast<double>(n) * pitch;
      for (size_t p = 0; p < n; ++p)
        offsets[e].push_back((static_cast<double>(p) - (static_cast<double>(n) - 1) / 2) * pitch);
      continue;
    }
    double total = 0;
    for (int32_t l : lines) total += widths[l] + style.gap;
    spans[e] = total;
    double at = -total / 2;
    for (int32_t l : lines) {
      offsets[e].push_back(at + (widths[l] + style.gap) / 2);
      at += widths[l] + style.gap;
    }
  }
  std::vector<QPointF> at;
  for (const SketchNode& node : sketch.nodes)
    at.emplace_back(projection.X(node.at.longitude) * scale, projection.Y(node.at.latitude) * scale);
  // How far lines stop short of each stop: room to turn a bundle through it.
  std::vector<double> trim(sketch.nodes.size(), 0);
  for (size_t e = 0; e < sketch.edges.size(); ++e) {
    const double half = spans[e] / 2;
    for (int32_t v : {sketch.edges[e].from, sketch.edges[e].to})
      trim[v] = std::max(trim[v], half + pitch);
  }

  // stripes[e][p]: the line at place p of edge e, from the `from` end to the `to` end.
  std::vector<std::vector<Stripe>> stripes(sketch.edges.size());
  std::vector<QPolygonF> centres(sketch.edges.size());
  for (size_t e = 0; e < sketch.edges.size(); ++e) {
    const SketchEdge& edge = sketch.edges[e];
    const std::vector<PixelPoint> course =
        CoursePixels(edge, projection, scale, kCourseTolerance);
    double length = 0;
    for (size_t i = 0; i + 1 < course.size(); ++i)
      length += std::hypot(course[i + 1].x - course[i].x, course[i + 1].y - course[i].y);
    const double trimFrom = std::min(trim[edge.from], kMostTrim * length);
    const double trimTo = std::min(trim[edge.to], kMostTrim * length);
    centres[e] = Cut(course, trimFrom, length - trimTo);
    for (double distance : offsets[e]) stripes[e].push_back({Offset(centres[e], distance)});
  }
  auto place = [&](int32_t e, int32_t line) {
    return static_cast<size_t>(std::find(order[e].begin(), order[e].end(), line) -
                               order[e].begin());
  };
  // The end of a stripe at node v, and the way into the stop from there.
  auto end = [&](int32_t e, size_t p, int32_t v, QPointF* point, QPointF* inward) {
    const QPolygonF& s = stripes[e][p].points;
    const bool atFrom = sketch.edges[e].from == v;
    *point = atFrom ? s.front() : s.back();
    const QPolygonF& c = centres[e];
    *inward = atFrom ? Unit(c[0] - c[1]) : Unit(c[c.size() - 1] - c[c.size() - 2]);
    if (Length(*inward) == 0) *inward = Unit(at[v] - *point);
  };

  const QPen walk(QColor::fromRgb(kWalkColour), std::max(1.0, style.lineWidth / 2), Qt::DashLine,
                  Qt::FlatCap);
  for (const auto& [from, to] : sketch.walks)
    AddLine(walk, QLineF(QPointF(projection.X(from.longitude), projection.Y(from.latitude)) * scale,
                         QPointF(projection.X(to.longitude), projection.Y(to.latitude)) * scale));

  // Each piece of line in two strokes: a white edge a little wider, then the colour,
  // so that a line crossing another shows which lies on top, and neighbours never
  // touch (their colours would blend into a third).
  auto stroke = [&](const QPainterPath& path, int32_t line) {
    if (style.gap > 0)
      AddPath(QPen(QColor::fromRgb(kGroundColour), widths[line] + 2 * style.gap, Qt::SolidLine,
                   Qt::FlatCap, Qt::RoundJoin),
              path);
    AddPath(QPen(QColor::fromRgb(sketch.lines[line].colour), widths[line], Qt::SolidLine,
                 Qt::FlatCap, Qt::RoundJoin),
            path);
  };

  std::set<std::tuple<int32_t, int32_t, int32_t>> turns;  // node, line, edge
  for (const SketchThrough& t : sketch.throughs) {
    turns.insert({t.node, t.line, t.a});
    turns.insert({t.node, t.line, t.b});
  }
  // Lighter modes first, so that trains run over the buses that cross them.
  for (const TransitMode mode :
       {TransitMode::kBus, TransitMode::kTram, TransitMode::kSubway, TransitMode::kRail}) {
  for (size_t e = 0; e < sketch.edges.size(); ++e) {
    for (size_t p = 0; p < order[e].size(); ++p) {
      const int32_t line = order[e][p];
      if (sketch.lines[line].mode != mode) continue;
      QPainterPath path;
      // Where the line ends at a stop, it runs on to the stop itself.
      QPointF point, inward;
      const SketchEdge& edge = sketch.edges[e];
      const QPolygonF& s = stripes[e][p].points;
      const bool ownFrom = !turns.count({edge.from, line, static_cast<int32_t>(e)});
      const bool ownTo = !turns.count({edge.to, line, static_cast<int32_t>(e)});
      if (ownFrom) {
        end(static_cast<int32_t>(e), p, edge.from, &point, &inward);
        path.moveTo(point + inward * Length(centres[e].front() - at[edge.from]));
        path.lineTo(s.front());
      } else {
        path.moveTo(s.front());
      }
      for (int i = 1; i < s.size(); ++i) path.lineTo(s[i]);
      if (ownTo) {
        end(static_cast<int32_t>(e), p, edge.to, &point, &inward);
        path.lineTo(point + inward * Length(centres[e].back() - at[edge.to]));
      }
      stroke(path, line);
    }
  }
  // Through each stop, a curve from the line's place on one edge to its place on the next.
  for (const SketchThrough& t : sketch.throughs) {
    if (sketch.lines[t.line].mode != mode) continue;
    QPointF a, ta, b, tb;
    end(t.a, place(t.a, t.line), t.node, &a, &ta);
    end(t.b, place(t.b, t.line), t.node, &b, &tb);
    const double reach = Length(b - a) * 0.45;
    QPainterPath path(a);
    path.cubicTo(a + ta * reach, b + tb * reach, b);
    stroke(path, t.line);
  }
  }

  if (style.stationMarks) {
    const double rim = std::max(1.0, style.lineWidth / 3);
    const double thickness = style.lineWidth * 1.3;
    // A stop's mark is sized for the heaviest mode that stops there (a bus stop is a
    // small dot, a rail station a bold one), and a rail station has a heavier rim.
    std::vector<TransitMode> modeAt(sketch.nodes.size(), TransitMode::kBus);
    std::vector<bool> served(sketch.nodes.size(), false);
    for (size_t e = 0; e < sketch.edges.size(); ++e)
      for (int32_t v : {sketch.edges[e].from, sketch.edges[e].to})
        for (int32_t l : order[e]) {
          if (!served[v] || sketch.lines[l].mode > modeAt[v]) modeAt[v] = sketch.lines[l].mode;
          served[v] = true;
        }
    for (size_t v = 0; v < served.size(); ++v)
      if (!served[v]) modeAt[v] = TransitMode::kSubway;
    struct Mark {
      QPointF centre, across;  // across: half the bar, zero for a dot
      double thickness, dot, rim;
    };
    std::vector<std::vector<Mark>> marks(sketch.stations.size());
    std::vector<int32_t> busiest(sketch.nodes.size(), -1);
    for (size_t e = 0; e < sketch.edges.size(); ++e)
      for (int32_t v : {sketch.edges[e].from, sketch.edges[e].to})
        if (busiest[v] < 0 || order[e].size() > order[busiest[v]].size())
          busiest[v] = static_cast<int32_t>(e);
    for (size_t s = 0; s < sketch.stations.size(); ++s) {
      for (int32_t v : sketch.stations[s].nodes) {
        const double share = ModeWidth(modeAt[v]);
        Mark mark{at[v], QPointF(0, 0), thickness * share, style.lineWidth * 0.9 * share + 0.8,
                  modeAt[v] == TransitMode::kRail ? rim * 1.5 : rim};
        // The most a bar may span and still stay inside the mark's square.
        const double longest = kMarkHalfSize - mark.thickness / 2 - mark.rim;
        const int32_t e = busiest[v];
        if (e >= 0 && order[e].size() > 1) {
          QPointF point, inward;
          end(e, 0, v, &point, &inward);
          const double half = std::min(longest, (offsets[e].back() - offsets[e].front()) / 2);
          mark.across = QPointF(-inward.y(), inward.x()) * half;
        }
        marks[s].push_back(mark);
      }
    }
    // Rims first, then faces, so a complex's marks and the bar joining them read as one.
    for (int layer = 0; layer < 2; ++layer) {
      const QColor colour = QColor::fromRgb(layer == 0 ? kRimColour : kGroundColour);
      for (const std::vector<Mark>& station : marks) {
        if (station.empty()) continue;
        const Mark* widest = &station[0];
        for (const Mark& mark : station)
          if (mark.thickness > widest->thickness) widest = &mark;
        const double join = layer == 0 ? widest->rim : 0;
        const QPen joinPen(colour, widest->thickness + 2 * join, Qt::SolidLine, Qt::RoundCap);
        for (size_t m = 1; m < station.size(); ++m)
          AddLine(joinPen, QLineF(station[0].centre, station[m].centre));
        for (const Mark& mark : station) {
          const double grow = layer == 0 ? mark.rim : 0;
          if (Length(mark.across) > 0)
            AddLine(QPen(colour, mark.thickness + 2 * grow, Qt::SolidLine, Qt::RoundCap),
                    QLineF(mark.centre - mark.across, mark.centre + mark.across));
          else
            AddDot(colour, mark.centre, mark.dot + grow - rim);
        }
      }
    }
  }
}

void MapPainting::AddLine(const QPen& pen, const QLineF& line) {
  steps_.push_back(Reaching(
      Step{Step::kLine, pen, QColor(), line, QPainterPath(), 0, QRectF(line.p1(), line.p2())},
      pen.widthF()));
}

void MapPainting::AddPath(const QPen& pen, const QPainterPath& path) {
  steps_.push_back(Reaching(
      Step{Step::kPath, pen, QColor(), QLineF(), path, 0, path.controlPointRect()},
      pen.widthF()));
}

void MapPainting::AddDot(const QColor& colour, const QPointF& centre, double radius) {
  steps_.push_back(Reaching(
      Step{Step::kDot, QPen(Qt::NoPen), colour, QLineF(centre, centre), QPainterPath(), radius,
           QRectF(centre - QPointF(radius, radius), centre + QPointF(radius, radius))},
      0));
}

MapPainting::Step MapPainting::Reaching(Step step, double penWidth) {
  // A stroke reaches half its pen beyond its points (joins and caps are round or flat)
  // and antialiasing a pixel further: a whole pen and two pixels is safely more.
  const double margin = penWidth + 2;
  step.reach = step.reach.normalized().adjusted(-margin, -margin, margin, margin);
  return step;
}

void MapPainting::PaintRows(int32_t top, int32_t rows, uint32_t* band) const {
  std::fill(band, band + static_cast<size_t>(width_) * rows, 0xFF000000u | kGroundColour);
  QImage image(reinterpret_cast<uchar*>(band), width_, rows, width_ * 4, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(0, -top);
  const double from = top, to = static_cast<double>(top) + rows;
  for (const Step& step : steps_) {
    // Steps wholly above or below the rows change none of their pixels.
    if (step.reach.bottom() < from || step.reach.top() > to) continue;
    switch (step.kind) {
      case Step::kLine:
        painter.setPen(step.pen);
        painter.drawLine(step.line);
        break;
      case Step::kPath:
        painter.setPen(step.pen);
        painter.drawPath(Fresh(step.path));
        break;
      case Step::kDot:
        painter.setPen(Qt::NoPen);
        painter.setBrush(step.brush);
        painter.drawEllipse(step.line.p1(), step.radius, step.radius);
        painter.setBrush(Qt::NoBrush);
        break;
    }
  }
}

}  // namespace gtfs
