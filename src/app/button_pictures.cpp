#include "app/button_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

enum class Glyph {
  kNone, kPage, kLetterI, kZoomIn, kZoomOut, kTarget, kStart, kEnd, kRoute, kLeft, kRight,
  kCross, kTicked, kEmptyBox, kList, kMagnifier, kRefresh, kPlus, kMarkDown
};

struct Entry {
  int bitmap, image;
  Glyph glyph;
  QColor colour;  // the glyph's main colour where it has one
};

const QColor kGreenArrow(0, 150, 0), kBlueArrow(0, 70, 200), kDark(40, 40, 60),
    kRedMark(220, 0, 0);

const Entry kEntries[] = {
    {171, 0, Glyph::kPage, kDark},       {171, 1, Glyph::kLetterI, kBlueArrow},
    {171, 2, Glyph::kZoomIn, kDark},     {171, 3, Glyph::kZoomOut, kDark},
    {171, 4, Glyph::kTarget, kRedMark},  {171, 5, Glyph::kStart, QColor(0, 200, 0)},
    {171, 6, Glyph::kEnd, kRedMark},     {171, 7, Glyph::kRoute, kDark},
    {171, 8, Glyph::kLeft, kGreenArrow}, {171, 9, Glyph::kRight, kGreenArrow},
    {291, 0, Glyph::kCross, kDark},      {291, 1, Glyph::kLeft, kBlueArrow},
    {291, 2, Glyph::kRight, kBlueArrow}, {304, 0, Glyph::kCross, kDark},
    {304, 1, Glyph::kTicked, kDark},     {304, 2, Glyph::kEmptyBox, kDark},
    {285, 0, Glyph::kCross, kDark},      {285, 1, Glyph::kPage, kDark},
    {285, 2, Glyph::kList, kDark},       {285, 3, Glyph::kMagnifier, kDark},
    {285, 4, Glyph::kRight, kGreenArrow}, {182, 0, Glyph::kCross, kDark},
    {182, 1, Glyph::kRight, kGreenArrow}, {185, 0, Glyph::kCross, kDark},
    {281, 0, Glyph::kCross, kDark},      {281, 1, Glyph::kRefresh, kGreenArrow},
    {255, 0, Glyph::kCross, kDark},      {255, 1, Glyph::kPlus, kRedMark},
    {255, 2, Glyph::kMarkDown, kRedMark}, {255, 3, Glyph::kCross, kRedMark},
    {255, 4, Glyph::kRight, kGreenArrow},
};

void Arrow(QPainter& p, bool right, const QColor& colour) {
  QPainterPath path;
  if (right) {
    path.moveTo(3, 6.5); path.lineTo(8, 6.5); path.lineTo(8, 3.5); path.lineTo(13, 8);
    path.lineTo(8, 12.5); path.lineTo(8, 9.5); path.lineTo(3, 9.5);
  } else {
    path.moveTo(13, 6.5); path.lineTo(8, 6.5); path.lineTo(8, 3.5); path.lineTo(3, 8);
    path.lineTo(8, 12.5); path.lineTo(8, 9.5); path.lineTo(13, 9.5);
  }
  path.closeSubpath();
  p.setPen(QPen(colour.darker(150), 0.8));
  p.setBrush(colour);
  p.drawPath(path);
}

void Magnifier(QPainter& p, const QColor& colour, int sign) {
  p.setPen(QPen(colour, 1.4));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(2.5, 2.5, 8, 8));
  p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9.6, 9.6), QPointF(13, 13));
  p.setPen(QPen(colour, 1.2));
  if (sign != 0) p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
  if (sign > 0) p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
}

void Disc(QPainter& p, QPointF centre, double radius, const QColor& colour) {
  p.setPen(QPen(colour.darker(160), 0.8));
  p.setBrush(colour);
  p.drawEllipse(centre, radius, radius);
}

void DrawGlyph(QPainter& p, Glyph glyph, const QColor& c) {
  const QColor yellow(255, 230, 90);
  switch (glyph) {
    case Glyph::kNone:
      break;
    case Glyph::kPage:
      p.setPen(QPen(c, 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 2.5, 7, 11));
      for (double y = 5.5; y < 12; y += 2) p.drawLine(QPointF(6, y), QPointF(10, y));
      break;
    case Glyph::kLetterI:
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      p.drawEllipse(QRectF(6.8, 2.5, 2.4, 2.4));
      p.drawRect(QRectF(7, 6, 2, 7));
      p.drawRect(QRectF(5.5, 12, 5, 1.5));
      break;
    case Glyph::kZoomIn: Magnifier(p, c, 1); break;
    case Glyph::kZoomOut: Magnifier(p, c, -1); break;
    case Glyph::kMagnifier: Magnifier(p, c, 0); break;
    case Glyph::kTarget:
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(c, 1.3));
      p.drawEllipse(QPointF(8, 8), 5, 5);
      p.drawEllipse(QPointF(8, 8), 2, 2);
      p.drawLine(QPointF(8, 1.5), QPointF(8, 4.5));
      p.drawLine(QPointF(8, 11.5), QPointF(8, 14.5));
      p.drawLine(QPointF(1.5, 8), QPointF(4.5, 8));
      p.drawLine(QPointF(11.5, 8), QPointF(14.5, 8));
      break;
    case Glyph::kStart:
    case Glyph::kEnd:
      p.fillRect(QRectF(2, 2, 12, 12), yellow);
      Disc(p, QPointF(8, 8), 4, c);
      break;
    case Glyph::kRoute:
      p.fillRect(QRectF(2, 2, 12, 12), yellow);
      p.setPen(QPen(c, 1.5));
      p.drawLine(QPointF(5, 11), QPointF(11, 5));
      Disc(p, QPointF(5, 11), 2.5, QColor(0, 200, 0));
      Disc(p, QPointF(11, 5), 2.5, kRedMark);
      break;
    case Glyph::kLeft: Arrow(p, false, c); break;
    case Glyph::kRight: Arrow(p, true, c); break;
    case Glyph::kCross:
      p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
      p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
      break;
    case Glyph::kTicked:
    case Glyph::kEmptyBox:
      p.setPen(QPen(c, 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3.5, 3.5, 9, 9));
      if (glyph == Glyph::kTicked) {
        p.setPen(QPen(QColor(0, 150, 0), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7, 10.5), QPointF(11, 5)}));
      }
      break;
    case Glyph::kList:
      p.setPen(QPen(c, 1.2));
      for (double y = 4.5; y < 13; y += 3) {
        p.drawPoint(QPointF(4, y));
        p.drawLine(QPointF(6, y), QPointF(12.5, y));
      }
      break;
    case Glyph::kRefresh:
      p.setPen(QPen(c, 1.6));
      p.drawLine(QPointF(3, 5.5), QPointF(11, 5.5));
      p.drawLine(QPointF(5, 10.5), QPointF(13, 10.5));
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      p.drawPolygon(QPolygonF({QPointF(10, 2.5), QPointF(14, 5.5), QPointF(10, 8.5)}));
      p.drawPolygon(QPolygonF({QPointF(6, 7.5), QPointF(2, 10.5), QPointF(6, 13.5)}));
      break;
    case Glyph::kPlus:
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      p.drawRect(QRectF(7, 3, 2, 10));
      p.drawRect(QRectF(3, 7, 10, 2));
      break;
    case Glyph::kMarkDown:
      Disc(p, QPointF(8, 4.5), 2.5, c);
      p.setPen(QPen(kDark, 1));
      p.drawLine(QPointF(8, 7), QPointF(8, 9));
      p.setPen(QPen(kGreenArrow, 1.4));
      p.drawLine(QPointF(8, 9.5), QPointF(8, 13.5));
      p.drawLine(QPointF(5.5, 11), QPointF(8, 13.5));
      p.drawLine(QPointF(10.5, 11), QPointF(8, 13.5));
      break;
  }
}

}  // namespace

QImage ButtonPicture(int bitmap, int image, int scale) {
  QImage picture(kButtonPixels * scale, kButtonPixels * scale, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  for (const Entry& entry : kEntries) {
    if (entry.bitmap != bitmap || entry.image != image) continue;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(scale, scale);
    // The light-blue square button with its darker frame.
    p.setPen(QPen(QColor(70, 110, 170), 1));
    p.setBrush(QColor(200, 225, 250));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    DrawGlyph(p, entry.glyph, entry.colour);
    break;
  }
  return picture;
}

QIcon ButtonIcon(int bitmap, int image, bool blankWhenDisabled) {
  QIcon icon;
  for (int scale : {1, 2}) {
    QPixmap pixmap = QPixmap::fromImage(ButtonPicture(bitmap, image, scale));
    pixmap.setDevicePixelRatio(scale);
    icon.addPixmap(pixmap, QIcon::Normal);
    if (blankWhenDisabled) {
      QPixmap blank(kButtonPixels * scale, kButtonPixels * scale);
      blank.fill(Qt::transparent);
      blank.setDevicePixelRatio(scale);
      icon.addPixmap(blank, QIcon::Disabled);
    }
  }
  return icon;
}

QImage MarkPicture(int bitmap, int scale) {
  QImage picture(kButtonPixels * scale, kButtonPixels * scale, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(scale, scale);
  Disc(p, QPointF(8, 8), 5, bitmap == kStartMarkBitmap ? QColor(0, 200, 0) : kRedMark);
  return picture;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 64}) {
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QPen(QColor(40, 70, 130), 0.8));
    p.setBrush(QColor(235, 242, 250));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(QPen(QColor(220, 0, 0), 1.6));
    p.drawLine(QPointF(3, 12), QPointF(8, 5));
    p.setPen(QPen(QColor(0, 90, 200), 1.6));
    p.drawLine(QPointF(8, 5), QPointF(13, 11));
    Disc(p, QPointF(3, 12), 1.8, Qt::white);
    Disc(p, QPointF(8, 5), 2, Qt::white);
    Disc(p, QPointF(13, 11), 1.8, Qt::white);
    icon.addPixmap(QPixmap::fromImage(picture));
  }
  return icon;
}
