#include "pictures/picture_drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRegion>

#include "app/picture_files.h"

// Everything is drawn in units of 1/16 of a button, the painter scaled to the device
// pixels. Straight edges lie on whole units (on whole device pixels at every scale) and
// round shapes are centred so that their extreme points do too; only curves and diagonals
// are antialiased. At 2x, borders and strokes may use half units: still whole pixels there.
namespace {

enum class Glyph {
  kPage,
  kInformation,
  kZoomIn,
  kZoomOut,
  kLocate,
  kStart,
  kEnd,
  kRoute,
  kLeft,
  kRight,
  kCross,
  kTicked,
  kEmptyBox,
  kList,
  kMagnifier,
  kRefresh,
  kPlus,
  kMarkLocation
};

// A hue as the pictures use it: the light and dark ends of a fill, and the edge around it.
struct Hue {
  QColor light, dark, edge;
};

const Hue kGreen{QColor(120, 215, 100), QColor(20, 150, 20), QColor(0, 85, 0)};
const Hue kBlue{QColor(110, 165, 245), QColor(20, 80, 210), QColor(0, 40, 125)};
const Hue kRed{QColor(255, 110, 100), QColor(210, 10, 10), QColor(120, 0, 0)};
const Hue kInk{QColor(70, 70, 95), QColor(40, 40, 60), QColor(20, 20, 35)};
const Hue kTile{QColor(255, 240, 150), QColor(250, 210, 60), QColor(170, 130, 20)};

struct Image {
  Glyph glyph;
  const Hue* hue;
};

struct Strip {
  int bitmap;
  std::vector<Image> images;
};

const Strip kStrips[] = {
    {kMainBarBitmap,
     {{Glyph::kPage, &kInk},
      {Glyph::kInformation, &kBlue},
      {Glyph::kZoomIn, &kInk},
      {Glyph::kZoomOut, &kInk},
      {Glyph::kLocate, &kRed},
      {Glyph::kStart, &kGreen},
      {Glyph::kEnd, &kRed},
      {Glyph::kRoute, &kInk},
      {Glyph::kLeft, &kGreen},
      {Glyph::kRight, &kGreen}}},
    {kSelectMapBitmap, {{Glyph::kCross, &kInk}, {Glyph::kRight, &kGreen}}},
    {kBackBitmap, {{Glyph::kCross, &kInk}}},
    {kUserLocationsBitmap,
     {{Glyph::kCross, &kInk},
      {Glyph::kPlus, &kRed},
      {Glyph::kMarkLocation, &kRed},
      {Glyph::kCross, &kRed},
      {Glyph::kRight, &kGreen}}},
    {kLiveInfoBitmap, {{Glyph::kCross, &kInk}, {Glyph::kRefresh, &kGreen}}},
    {kLookupBitmap,
     {{Glyph::kCross, &kInk},
      {Glyph::kPage, &kInk},
      {Glyph::kList, &kBlue},
      {Glyph::kMagnifier, &kInk},
      {Glyph::kRight, &kGreen}}},
    {kRouteBarBitmap, {{Glyph::kCross, &kInk}, {Glyph::kLeft, &kBlue}, {Glyph::kRight, &kBlue}}},
    {kServicesBitmap, {{Glyph::kCross, &kInk}, {Glyph::kTicked, &kInk}, {Glyph::kEmptyBox, &kInk}}},
};

class Canvas {
 public:
  Canvas(QImage& image, int scale) : p_(&image), scale_(scale) {
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.scale(scale, scale);
  }
  QPainter& painter() { return p_; }
  int scale() const { return scale_; }
  // Units for `one` at 1x and `two` at 2x.
  double At(double one, double two) const { return scale_ == 1 ? one : two; }

  void Box(double x, double y, double w, double h, const QBrush& brush) {
    p_.fillRect(QRectF(x, y, w, h), brush);
  }
  // `shape` filled with a top-to-bottom gradient of `hue`, inside a border `edge` units
  // wide. The border lies inside the outline, so edges on whole units stay sharp. At 1x
  // the border is the shape's rim of pixels.
  void Outlined(const QPainterPath& shape, const Hue& hue, double edge) {
    if (scale_ == 1) return Pixels(shape, Gradient(shape.boundingRect(), hue), &hue.edge);
    p_.fillPath(shape, hue.edge);
    QPainterPathStroker stroker;
    stroker.setWidth(2 * edge);
    stroker.setJoinStyle(Qt::MiterJoin);
    const QPainterPath inside = shape.subtracted(stroker.createStroke(shape));
    p_.fillPath(inside, Gradient(inside.boundingRect(), hue));
  }
  // A disc with its border; centre +- radius should be whole units.
  void Disc(QPointF centre, double radius, const Hue& hue, double edge) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(hue.edge);
    p_.drawEllipse(centre, radius, radius);
    const double inner = radius - edge;
    QRadialGradient shine(centre - QPointF(inner / 3, inner / 3), inner * 1.6);
    shine.setColorAt(0, hue.light);
    shine.setColorAt(1, hue.dark);
    p_.setBrush(shine);
    p_.drawEllipse(centre, inner, inner);
  }
  void Stroke(const QPainterPath& path, const QColor& colour, double width) {
    if (scale_ == 1) {
      QPainterPathStroker stroker;
      stroker.setWidth(width);
      stroker.setCapStyle(Qt::RoundCap);
      stroker.setJoinStyle(Qt::RoundJoin);
      return Pixels(stroker.createStroke(path), colour, nullptr);
    }
    p_.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  void Fill(const QPainterPath& path, const QBrush& brush) {
    if (scale_ == 1) return Pixels(path, brush, nullptr);
    p_.fillPath(path, brush);
  }

  static QLinearGradient Gradient(const QRectF& area, const Hue& hue) {
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, hue.light);
    gradient.setColorAt(1, hue.dark);
    return gradient;
  }

 private:
  // At 1x, diagonal edges as clean steps instead of a smear: the pixels at least 40 %
  // inside `shape` take `fill`, those with a side neighbour outside take `rim` if given.
  // (A pixel that a 45-degree edge halves is in, on either side of a mirror image.)
  void Pixels(const QPainterPath& shape, const QBrush& fill, const QColor* rim) {
    QImage mask(kButtonPixels, kButtonPixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
      QPainter m(&mask);
      m.setRenderHint(QPainter::Antialiasing, true);
      m.fillPath(shape, Qt::black);
    }
    const auto in = [&mask](int x, int y) {
      return x >= 0 && y >= 0 && x < mask.width() && y < mask.height() &&
             mask.constScanLine(y)[x] >= 102;
    };
    QRegion inside, edge;
    for (int y = 0; y < mask.height(); ++y) {
      for (int x = 0; x < mask.width(); ++x) {
        if (!in(x, y)) continue;
        const bool onRim = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
        (rim != nullptr && onRim ? edge : inside) += QRect(x, y, 1, 1);
      }
    }
    const QRect all(0, 0, kButtonPixels, kButtonPixels);
    p_.save();
    p_.setClipRegion(inside);
    p_.fillRect(all, fill);
    if (rim != nullptr) {
      p_.setClipRegion(edge);
      p_.fillRect(all, *rim);
    }
    p_.restore();
  }

  QPainter p_;
  int scale_;
};

QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(points));
  path.closeSubpath();
  return path;
}

// The light-blue square button with its darker frame, under every glyph.
void ButtonFace(Canvas& c) {
  QPainterPath face;
  face.addRoundedRect(QRectF(0, 0, 16, 16), 2, 2);
  const Hue hue{QColor(232, 243, 254), QColor(182, 210, 243), QColor(70, 110, 170)};
  c.Outlined(face, hue, c.At(1, 0.5));
  // A lighter top edge gives the button some relief.
  c.Box(2, c.At(1, 0.5), 12, c.At(1, 0.5), QColor(250, 253, 255));
}

// A sheet with a folded corner and four lines of text.
void Page(Canvas& c, const Hue& hue) {
  const Hue paper{Qt::white, QColor(225, 230, 240), hue.dark};
  c.Outlined(Polygon({{3, 2}, {9, 2}, {13, 6}, {13, 14}, {3, 14}}), paper, c.At(1, 0.5));
  c.Fill(Polygon({{9, 2}, {9, 6}, {13, 6}}), hue.dark);
  const QColor text(110, 120, 145);
  c.Box(5, 5, 3, 1, text);
  for (int line = 0; line < 3; ++line) c.Box(5, 7 + 2 * line, line == 2 ? 4 : 6, 1, text);
}

// A white letter i on a blue disc.
void Information(Canvas& c, const Hue& hue) {
  c.Disc(QPointF(8, 8), 7, hue, c.At(1, 0.5));
  c.Box(7, 3, 2, 2, Qt::white);
  c.Box(6, 6, 3, 1, Qt::white);
  c.Box(7, 6, 2, 6, Qt::white);
  c.Box(6, 11, 4, 1, Qt::white);
}

// A lens at the top left with its handle to the bottom right; `sign` +1 plus, -1 minus.
void Magnifier(Canvas& c, const Hue& hue, int sign) {
  const QPointF centre(6.5, 6.5);
  QPainterPath handle;
  handle.moveTo(10.5, 10.5);
  handle.lineTo(13.5, 13.5);
  if (c.scale() == 1) {
    QPainterPathStroker stroker;
    stroker.setWidth(3.2);
    stroker.setCapStyle(Qt::RoundCap);
    const Hue wood{QColor(190, 125, 60), QColor(150, 95, 45), hue.edge};
    c.Outlined(stroker.createStroke(handle), wood, 1);
  } else {
    c.Stroke(handle, hue.edge, 3.5);
    c.Stroke(handle, QColor(150, 95, 45), 1.8);
  }
  const double ring = c.At(2, 1.5);
  const Hue glass{Qt::white, QColor(205, 228, 250), hue.dark};
  c.Disc(centre, 5.5, glass, ring);
  const QColor mark = QColor(20, 60, 160);
  if (sign != 0) c.Box(c.At(4, 3.5), 6, c.At(5, 6), 1, mark);
  if (sign > 0) c.Box(6, c.At(4, 3.5), 1, c.At(5, 6), mark);
}

// Cross hairs through a ring around a dot.
void Locate(Canvas& c, const Hue& hue) {
  const QPointF centre(8, 8);
  QPainterPath ring;
  const double width = c.At(2, 1.5);
  ring.addEllipse(centre, 6 - width / 2, 6 - width / 2);
  c.painter().strokePath(ring, QPen(hue.dark, width));
  c.Box(7, 1, 2, 4, hue.dark);
  c.Box(7, 11, 2, 4, hue.dark);
  c.Box(1, 7, 4, 2, hue.dark);
  c.Box(11, 7, 4, 2, hue.dark);
  c.Box(7, 7, 2, 2, hue.dark);
}

// The yellow tile under the start, end and route glyphs.
void Tile(Canvas& c) {
  QPainterPath tile;
  tile.addRect(2, 2, 12, 12);
  c.Outlined(tile, kTile, c.At(1, 0.5));
}

void Arrow(Canvas& c, const Hue& hue, bool right) {
  const auto x = [right](double at) { return right ? at : 16 - at; };
  c.Outlined(
      Polygon({{x(2), 6}, {x(8), 6}, {x(8), 2}, {x(14), 8}, {x(8), 14}, {x(8), 10}, {x(2), 10}}),
      hue, c.At(1, 1));
}

void Cross(Canvas& c, const Hue& hue) {
  QPainterPath cross;
  cross.moveTo(4, 4);
  cross.lineTo(12, 12);
  cross.moveTo(12, 4);
  cross.lineTo(4, 12);
  c.Stroke(cross, c.scale() == 1 ? hue.dark : hue.edge, c.At(2.5, 3.5));
  if (c.scale() > 1) c.Stroke(cross, hue.light, 1.5);
}

void Box(Canvas& c, const Hue& hue, bool ticked) {
  const double edge = c.At(1, 1);
  c.Box(3, 3, 10, 10, hue.dark);
  c.Box(3 + edge, 3 + edge, 10 - 2 * edge, 10 - 2 * edge, Qt::white);
  if (!ticked) return;
  QPainterPath tick;
  tick.moveTo(4.5, 7.5);
  tick.lineTo(7, 10.5);
  tick.lineTo(12.5, 3.5);
  c.Stroke(tick, kGreen.edge, c.At(2.5, 2.5));
  if (c.scale() > 1) c.Stroke(tick, kGreen.dark, 1.5);
}

// Three bullets with lines of text.
void List(Canvas& c, const Hue& hue) {
  for (int row = 0; row < 3; ++row) {
    const double y = 3 + 4 * row;
    c.Box(2, y, 3, 3, hue.edge);
    c.Box(2 + c.At(1, 0.5), y + c.At(1, 0.5), c.At(1, 2), c.At(1, 2), hue.light);
    c.Box(6, y + 1, 8, 1, QColor(50, 55, 75));
  }
}

// Two arrows pointing opposite ways, the top one right, the bottom one left.
void Refresh(Canvas& c, const Hue& hue) {
  const QPainterPath top = Polygon({{2, 4}, {9, 4}, {9, 2}, {12, 5}, {9, 8}, {9, 6}, {2, 6}});
  const QPainterPath bottom =
      Polygon({{14, 10}, {7, 10}, {7, 8}, {4, 11}, {7, 14}, {7, 12}, {14, 12}});
  for (const QPainterPath* arrow : {&top, &bottom}) {
    if (c.scale() == 1) {
      c.Fill(*arrow, hue.dark);
    } else {
      c.Outlined(*arrow, hue, 0.5);
    }
  }
}

void Plus(Canvas& c, const Hue& hue) {
  c.Outlined(Polygon({{6, 2},
                      {10, 2},
                      {10, 6},
                      {14, 6},
                      {14, 10},
                      {10, 10},
                      {10, 14},
                      {6, 14},
                      {6, 10},
                      {2, 10},
                      {2, 6},
                      {6, 6}}),
             hue, c.At(1, 1));
}

// A pin with a round red head over an arrow pointing down.
void MarkLocation(Canvas& c, const Hue& hue) {
  c.Box(7, 5, 2, 4, QColor(60, 60, 70));
  c.Disc(QPointF(8, 4), 3, hue, c.At(1, 0.5));
  c.Outlined(Polygon({{3, 9}, {13, 9}, {8, 14}}), kGreen, c.At(1, 0.5));
}

void DrawGlyph(Canvas& c, Glyph glyph, const Hue& hue) {
  switch (glyph) {
    case Glyph::kPage:
      Page(c, hue);
      break;
    case Glyph::kInformation:
      Information(c, hue);
      break;
    case Glyph::kZoomIn:
      Magnifier(c, hue, 1);
      break;
    case Glyph::kZoomOut:
      Magnifier(c, hue, -1);
      break;
    case Glyph::kMagnifier:
      Magnifier(c, hue, 0);
      break;
    case Glyph::kLocate:
      Locate(c, hue);
      break;
    case Glyph::kStart:
    case Glyph::kEnd:
      Tile(c);
      c.Disc(QPointF(8, 8), 4, hue, c.At(1, 0.5));
      break;
    case Glyph::kRoute: {
      Tile(c);
      QPainterPath line;
      line.moveTo(5, 11);
      line.lineTo(11, 5);
      c.Stroke(line, hue.dark, c.At(2, 2));
      c.Disc(QPointF(5, 11), 2, kGreen, c.At(1, 0.5));
      c.Disc(QPointF(11, 5), 2, kRed, c.At(1, 0.5));
      break;
    }
    case Glyph::kLeft:
      Arrow(c, hue, false);
      break;
    case Glyph::kRight:
      Arrow(c, hue, true);
      break;
    case Glyph::kCross:
      Cross(c, hue);
      break;
    case Glyph::kTicked:
      Box(c, hue, true);
      break;
    case Glyph::kEmptyBox:
      Box(c, hue, false);
      break;
    case Glyph::kList:
      List(c, hue);
      break;
    case Glyph::kRefresh:
      Refresh(c, hue);
      break;
    case Glyph::kPlus:
      Plus(c, hue);
      break;
    case Glyph::kMarkLocation:
      MarkLocation(c, hue);
      break;
  }
}

QImage Transparent(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

QImage DrawButtonStrip(int bitmap, int scale) {
  for (const Strip& strip : kStrips) {
    if (strip.bitmap != bitmap) continue;
    const int pixels = kButtonPixels * scale;
    QImage image = Transparent(pixels * static_cast<int>(strip.images.size()), pixels);
    for (size_t i = 0; i < strip.images.size(); ++i) {
      QImage button = Transparent(pixels, pixels);
      {
        Canvas c(button, scale);
        ButtonFace(c);
        DrawGlyph(c, strip.images[i].glyph, *strip.images[i].hue);
      }
      QPainter(&image).drawImage(static_cast<int>(i) * pixels, 0, button);
    }
    return image;
  }
  return QImage();
}

QImage DrawMark(int bitmap, int scale) {
  QImage image = Transparent(kButtonPixels * scale, kButtonPixels * scale);
  Canvas c(image, scale);
  c.Disc(QPointF(8, 8), 5, bitmap == kStartMarkBitmap ? kGreen : kRed, c.At(1, 1));
  return image;
}

// A small transit diagram: a red and a blue line meeting at a white interchange ring.
QImage DrawProgramIcon(int pixels) {
  QImage image = Transparent(pixels, pixels);
  const double scale = pixels / 16.0;
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(scale, scale);
  // Borders one pixel wide at 16, growing slower than the picture above that.
  const double edge = pixels <= 16 ? 1 : std::max(1.0, std::round(pixels / 24.0)) / scale;
  QPainterPath face;
  face.addRoundedRect(QRectF(0, 0, 16, 16), 2.5, 2.5);
  p.fillPath(face, QColor(40, 70, 130));
  QPainterPathStroker stroker;
  stroker.setWidth(2 * edge);
  const QPainterPath inside = face.subtracted(stroker.createStroke(face));
  QLinearGradient paper(0, 0, 0, 16);
  paper.setColorAt(0, QColor(250, 252, 255));
  paper.setColorAt(1, QColor(215, 228, 245));
  p.fillPath(inside, paper);

  // The lines run from frame to frame, meeting it where it is straight.
  const auto line = [&](std::initializer_list<QPointF> points, const QColor& colour) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    p.strokePath(path, QPen(colour, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  };
  line({{edge, 12}, {4, 12}, {12, 4}, {16 - edge, 4}}, QColor(0, 90, 200));
  line({{8, edge}, {8, 16 - edge}}, QColor(215, 20, 20));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 30, 45));
  p.drawEllipse(QPointF(8, 8), 3, 3);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(8, 8), 3 - edge, 3 - edge);
  return image;
}

std::vector<PictureFile> DrawAllPictures() {
  std::vector<PictureFile> files;
  for (const Strip& strip : kStrips) {
    for (int scale : {1, 2}) {
      files.push_back({BitmapFile(strip.bitmap, scale), DrawButtonStrip(strip.bitmap, scale)});
    }
  }
  for (int mark : {kStartMarkBitmap, kEndMarkBitmap}) {
    for (int scale : {1, 2}) files.push_back({BitmapFile(mark, scale), DrawMark(mark, scale)});
  }
  for (int pixels : kIconSizes) files.push_back({IconFile(pixels), DrawProgramIcon(pixels)});
  return files;
}
