// Draws the sketch of an imported map: white ground; lines that share track side by
// side in the order given, each with a thin white edge, joined through the stops;
// walking links dashed; a white mark with a dark rim at every stop (a bar across a
// bundle, a dot where one line stops) and a complex's marks joined; no names.
// Antialiased, so the result has many colours; the caller reduces it for the picture
// file.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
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

// The picture of a sketch, `width` pixels wide (the projection scaled to it); height
// follows the projection's shape. Its drawing is worked out once and painted a band of
// rows at a time, so a big picture is never held whole in true colour.
class MapPainting {
 public:
  MapPainting(const Sketch& sketch, const LineOrder& order, const Projection& projection,
              int32_t width, const PaintStyle& style);
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  // Paints rows top .. top + rows - 1 into `band` (rows x width pixels, 0xFFRRGGBB,
  // the top byte meaning nothing). Where a band's edge cuts a stroke, its antialiasing
  // may come out a shade apart from another split into bands; nothing more.
  void PaintRows(int32_t top, int32_t rows, uint32_t* band) const;

 private:
  struct Step {
    enum Kind { kLine, kPath, kDot } kind;
    QPen pen;
    QColor brush;  // a dot's colour
    QLineF line;   // a line; a dot's centre is its start
    QPainterPath path;
    double radius;  // a dot's
    QRectF reach;   // every pixel the step may change lies inside
  };
  void AddLine(const QPen& pen, const QLineF& line);
  void AddPath(const QPen& pen, const QPainterPath& path);
  void AddDot(const QColor& colour, const QPointF& centre, double radius);
  static Step Reaching(Step step, double penWidth);

  int32_t width_ = 0, height_ = 0;
  std::vector<Step> steps_;  // in drawing order
};

}  // namespace gtfs
