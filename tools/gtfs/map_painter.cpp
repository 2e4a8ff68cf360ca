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

namespace gtfs {

namespace {

// The course in picture pixels, without points that add nothing at this scale.
QPolygonF Course(const std::vector<GeoPoint>& points, const Projection& p, double scale) {
  QPolygonF polygon;
  for (const GeoPoint& point : points) {
    const QPointF at(p.X(point.longitude) * scale, p.Y(point.latitude) * scale);
    if (!polygon.isEmpty()) {
      const QPointF d = at - polygon.back();
      if (d.x() * d.x() + d.y() * d.y() < 0.25) continue;
    }
    polygon << at;
  }
  return polygon;
}

}  // namespace

PaintStyle StyleFor(const Projection& projection) {
  // Pixels per kilometre east-west: a city fits at about 50, a district at a few hundred.
  const double kilometres =
      (projection.rightLongitude - projection.leftLongitude) * 111.32 *
      std::cos((projection.topLatitude + projection.bottomLatitude) / 2 * 3.14159265358979 / 180);
  const double perKilometre = projection.width / std::max(kilometres, 0.001);
  PaintStyle style;
  style.lineWidth = std::clamp(1.5 + perKilometre / 40, 2.0, 6.0);
  style.stationRadius = style.lineWidth * 0.9 + 0.8;
  return style;
}

TrueColourPicture PaintMap(const Sketch& sketch, const Projection& projection, int32_t width,
                           const PaintStyle& style) {
  const double scale = static_cast<double>(width) / projection.width;
  const int32_t height =
      std::max<int32_t>(1, static_cast<int32_t>(std::lround(projection.height * scale)));
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(kGroundColour));
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    auto at = [&](const GeoPoint& g) {
      return QPointF(projection.X(g.longitude) * scale, projection.Y(g.latitude) * scale);
    };

    QPen walk(QColor::fromRgb(kWalkColour), std::max(1.0, style.lineWidth / 2), Qt::DashLine,
              Qt::FlatCap);
    painter.setPen(walk);
    for (const auto& [from, to] : sketch.walks) painter.drawLine(at(from), at(to));

    for (const SketchLine& line : sketch.lines) {
      painter.setPen(QPen(QColor::fromRgb(line.colour), style.lineWidth, Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin));
      for (const auto& course : line.courses)
        painter.drawPolyline(Course(course, projection, scale));
    }

    if (style.stationRadius > 0) {
      const double r = style.stationRadius;
      const double rim = std::max(1.0, r / 3);
      // Each station's marks in two layers, the rim and then the face, so that the
      // marks of a complex and the bar joining them read as one shape.
      for (const SketchStation& station : sketch.stations) {
        for (int layer = 0; layer < 2; ++layer) {
          const QColor colour =
              layer == 0 ? QColor::fromRgb(kRimColour) : QColor::fromRgb(kGroundColour);
          const double radius = layer == 0 ? r : r - rim;
          painter.setPen(QPen(colour, 2 * radius, Qt::SolidLine, Qt::RoundCap));
          for (size_t m = 1; m < station.members.size(); ++m)
            painter.drawLine(at(station.members[0]), at(station.members[m]));
          painter.setPen(Qt::NoPen);
          painter.setBrush(colour);
          for (const GeoPoint& member : station.members)
            painter.drawEllipse(at(member), radius, radius);
        }
      }
    }
  }
  TrueColourPicture out;
  out.width = width;
  out.height = height;
  out.pixels.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) out.pixels.push_back(row[x] & 0xFFFFFF);
  }
  return out;
}

}  // namespace gtfs
