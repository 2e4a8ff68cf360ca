// The overlay primitives. Circles and rectangles are filled by our own loops, so their
// pixels are exact and fast; lines and texts go through QPainter on the same memory.
#include "app/map_overlays.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include "app/station_labels.h"
#include "database/map.h"
#include "mapview/image.h"
#include "mapview/offscreen_buffer.h"

namespace {

constexpr int32_t kDefaultFontPixels = 13;  // the buffer's own font, for the zoom label

// fromRgb ignores the alpha byte, so every colour reaches QPainter fully opaque.
QColor ToQColor(uint32_t colour) { return QColor::fromRgb(colour); }

}  // namespace

// Brightness is on a 0..255 scale, so the lighter branch is taken only for colours a fraction of a
// level above black: Rgb(0, 0, 0) gives (100, 100, 100), while kRed has brightness 76.5 and gives
// (155, 0, 0).
uint32_t RingColour(uint32_t colour) {
  const int red = (colour >> 16) & 0xFF, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
  const float brightness = 0.3f * red + 0.59f * green + 0.11f * blue;
  if (brightness < 0.5f) {
    return Rgb(std::min(red + 100, 255), std::min(green + 100, 255), std::min(blue + 100, 255));
  }
  return Rgb(std::max(red - 100, 0), std::max(green - 100, 0), std::max(blue - 100, 0));
}

// image_ wraps the buffer's pixels in place, so the buffer must outlive the canvas. dpr_ is at
// least 1, and e_ folds both scales together: zoom 50 at ratio 2 gives 200, zoom 150 at ratio 1
// gives 150. zoom_ keeps the raw zoom, which FadeMap and DrawPin read.
OverlayCanvas::OverlayCanvas(OffscreenBuffer& buffer, int32_t zoomPercent, int devicePixelRatio)
    : buffer_(buffer),
      image_(reinterpret_cast<uchar*>(buffer.pixels()), buffer.width(), buffer.height(),
             buffer.bytesPerLine(), QImage::Format_RGB32),
      zoom_(zoomPercent),
      dpr_(std::max(devicePixelRatio, 1)),
      e_(std::max(zoomPercent, 100) * std::max(devicePixelRatio, 1)) {}

// Defined here, where QPainter is complete, so the unique_ptr can destroy it. Destroying the
// painter ends painting on image_.
OverlayCanvas::~OverlayCanvas() = default;

// The painter is made on the first line or text call only, so frames that only fill never start
// one. RestoreLabelFont dereferences painter_ itself, so it must come after make_unique.
QPainter& OverlayCanvas::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    RestoreLabelFont();
  }
  return *painter_;
}

void OverlayCanvas::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                             uint32_t colour) {
  buffer_.Fill(left, top, right, bottom, colour);
}

// An empty or inverted box draws nothing. Each row is filled as one horizontal run. For the box
// 0..4 x 0..4: cx = 2, rx = 2. Row 0 has dy = -0.75 and half = 1.32, so from = 1 and to = 3. Row 1
// has dy = -0.25 and half = 1.94, so from = 0 and to = 4. The rows therefore get 2, 4, 4 and 2
// pixels.
void OverlayCanvas::FillEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                uint32_t colour) {
  if (right <= left || bottom <= top) return;
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  // Rows are clipped to the buffer here; columns go to the buffer's Fill as they are.
  const int32_t firstRow = std::max(top, 0), lastRow = std::min(bottom, buffer_.height());
  for (int32_t y = firstRow; y < lastRow; ++y) {
    const double dy = (y + 0.5 - cy) / ry;
    if (dy * dy > 1.0) continue;
    const double half = rx * std::sqrt(1.0 - dy * dy);
    // Pixels whose centre x + 0.5 lies in [cx - half, cx + half].
    const int32_t from = static_cast<int32_t>(std::ceil(cx - half - 0.5));
    const int32_t to = static_cast<int32_t>(std::floor(cx + half - 0.5)) + 1;
    buffer_.Fill(from, y, to, y + 1, colour);
  }
}

// The size is not scaled by E, and it rounds down to even: size 7 gives a 6-pixel box.
void OverlayCanvas::DrawDot(int32_t x, int32_t y, int32_t size, uint32_t colour) {
  FillEllipse(x - size / 2, y - size / 2, x + size / 2, y + size / 2, colour);
}

void OverlayCanvas::DrawDisc(int32_t x, int32_t y, int32_t size, uint32_t colour) {
  // Size is scaled by E and forced even, for example 10 at E 150 gives 15, then 14. The ring adds
  // U on each side: 16 at U = 1. The ring is painted first and the disc over it, so only a U-wide
  // rim of RingColour shows.
  const int32_t d = 2 * ((size * E() / 100) / 2);
  const int32_t r = d + 2 * U();
  FillEllipse(x - r / 2, y - r / 2, x + r / 2, y + r / 2, RingColour(colour));
  FillEllipse(x - d / 2, y - d / 2, x + d / 2, y + d / 2, colour);
}

void OverlayCanvas::DrawDoubleDisc(int32_t x, int32_t y, int32_t size, uint32_t outer,
                                   uint32_t inner) {
  // Each disc gets its own ring. At size 8 and E 100 the outer disc is 10 wide and the inner one
  // 4.
  DrawDisc(x, y, size + 2, outer);
  DrawDisc(x, y, size / 2, inner);
}

void OverlayCanvas::DrawTarget(int32_t x, int32_t y, int32_t size, uint32_t colour) {
  // The circles are painted largest first, each over the last: a white rim, a grey ring, the
  // colour, a grey ring, then the colour again. Size 12 at E 100 gives diameters 16, 14, 12, 8 and
  // 6, so TargetRadius is 8.
  const int32_t d = TargetDiameter(size), h = d / 2, u = U();
  const struct {
    int32_t diameter;
    uint32_t colour;
  } circles[] = {{d + 4 * u, kWhite}, {d + 2 * u, kGrey}, {d, colour}, {h + 2 * u, kGrey},
                 {h, colour}};
  for (const auto& c : circles) {
    FillEllipse(x - c.diameter / 2, y - c.diameter / 2, x + c.diameter / 2, y + c.diameter / 2,
                c.colour);
  }
}

void OverlayCanvas::DrawSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width,
                                uint32_t colour) {
  QPainter& painter = Painter();
  // Antialiasing is switched on for this line only and off again, so that later painter calls such
  // as DrawFrame keep the state they had. The width arrives in final pixels and is not scaled
  // here.
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(ToQColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(x1, y1, x2, y2);
  painter.setRenderHint(QPainter::Antialiasing, false);
}

void OverlayCanvas::DrawPin(int32_t x, int32_t y, uint32_t inner, uint32_t outer) {
  // The scale is the zoom (at least 1) times the pixel ratio. At zoom 100 and ratio 1, s = 1: the
  // shaft runs from y - 9 to y, and the head ellipse from y - 20 to y - 8, so the head overlaps
  // the shaft's top by one row. (x, y) is the tip.
  const float s = std::max(zoom_ * 0.01f, 1.0f) * static_cast<float>(dpr_);
  const int32_t l = static_cast<int32_t>(s), h = static_cast<int32_t>(s * 9);
  const int32_t u = static_cast<int32_t>(s * 6), v = static_cast<int32_t>(s * 12);
  // The shaft, lit from the left; the point; the head.
  FillRect(x - l, y - h, x, y, kGrey);
  FillRect(x, y - h, x + l, y, kDarkGrey);
  FillRect(x - l, y - l, x + l, y + l, kBlack);
  const int32_t y2 = y + 4 * l;
  FillEllipse(x - u, y2 - 2 * v, x + u, y2 - v, outer);
  // The inner ellipse is inset by l, leaving an outer rim l pixels wide.
  FillEllipse(x - u + l, y2 - 2 * v + l, x + u - l, y2 - v - l, inner);
}

void OverlayCanvas::DrawFrame(int32_t left, int32_t top, int32_t right, int32_t bottom,
                              int32_t width, uint32_t colour) {
  QPainter& painter = Painter();
  // The width is scaled by E with a floor of 1: width 2 at E 150 gives 3. Right and bottom are
  // exclusive, so the corner point passed to QPainter is one less.
  const int32_t w = std::max(width * E() / 100, 1);
  painter.setPen(QPen(ToQColor(colour), w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void OverlayCanvas::DrawCross(int32_t x, int32_t y, uint32_t outer, uint32_t inner) {
  // The cross uses fixed pixels, scaled by neither zoom nor ratio. Outer bars 4 wide and 14 long
  // lie under inner bars 2 wide and 12 long, leaving a one-pixel outline round a centre near (x +
  // 1, y + 1).
  FillRect(x - 1, y - 6, x + 3, y + 8, outer);
  FillRect(x - 6, y - 1, x + 8, y + 3, outer);
  FillRect(x, y - 5, x + 2, y + 7, inner);
  FillRect(x - 5, y, x + 7, y + 2, inner);
}

void OverlayCanvas::FadeMap() {
  if (zoom_ < 100) {
    for (int32_t y = 0; y < buffer_.height(); ++y) {
      uint32_t* row = buffer_.Row(y);
      for (int32_t x = 0; x < buffer_.width(); ++x) {
        // Each channel the rounded mean of its own and the fade's.
        const uint32_t p = row[x];
        // Masking with 0xFEFEFE before the shift stops a channel's low bit from sliding into the
        // channel below. The last term adds 1 when either low bit is set, which rounds up: 0 and
        // 253 give 126 + 1 = 127.
        row[x] = 0xFF000000u | ((((p & 0xFEFEFEu) >> 1) + ((kFadeLight & 0xFEFEFEu) >> 1) +
                                 ((p | kFadeLight) & 0x010101u)) & 0xFFFFFFu);
      }
    }
    return;
  }
  for (int32_t y = 0; y < buffer_.height(); ++y) {
    uint32_t* row = buffer_.Row(y);
    // Starting at y & 1 shifts each row by one, giving a checkerboard of near-white pixels.
    for (int32_t x = y & 1; x < buffer_.width(); x += 2) row[x] = kFadeLight;
  }
}

void OverlayCanvas::SelectLabelFont(int32_t height, int32_t weight, uint32_t colour) {
  QPainter& painter = Painter();
  QFont font = QApplication::font();
  // The font is the application font at height times ratio, minimum 1. Only weights of 700 and
  // above are bold, so 600 is drawn normal. The pen colour stays set for later DrawLabel calls.
  font.setPixelSize(std::max(height * dpr_, 1));
  font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
  painter.setFont(font);
  painter.setPen(ToQColor(colour));
}

void OverlayCanvas::RestoreLabelFont() {
  QPainter& painter = *painter_;
  QFont font = QApplication::font();
  // The defaults: 13 pixels times the ratio, a black pen, and no background painted behind text.
  font.setPixelSize(kDefaultFontPixels * dpr_);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);
}

int32_t OverlayCanvas::MeasureText(const QString& text) {
  // The measure uses whatever font SelectLabelFont or RestoreLabelFont set last.
  return Painter().fontMetrics().horizontalAdvance(text);
}

void OverlayCanvas::DrawLabel(const QString& text, int32_t x, int32_t y) {
  // The 2x2 rectangle is only an anchor: with TextDontClip the text starts at its left edge and is
  // centred on its middle row.
  Painter().drawText(QRect(x - 1, y - 1, 2, 2),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine,
                     text);
}

void OverlayCanvas::DrawTextBox(const QString& text, const int32_t* x, const int32_t* y,
                                bool boxed, uint32_t colour) {
  QPainter& painter = Painter();
  // A null x or y falls back to the buffer's centre on that axis alone.
  const QRect box = TextBoxRect(text, x != nullptr ? *x : buffer_.width() / 2,
                                y != nullptr ? *y : buffer_.height() / 2);
  if (boxed) painter.fillRect(box, Qt::white);
  painter.setPen(ToQColor(colour));
  painter.drawText(box.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   text);
  if (boxed) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
  }
  // The pen goes back to black so the text colour does not carry into later calls.
  painter.setPen(Qt::black);
}

QRect OverlayCanvas::TextBoxRect(const QString& text, int32_t x, int32_t y) {
  const QFontMetrics metrics = Painter().fontMetrics();
  const int32_t w = metrics.horizontalAdvance(text), h = metrics.height();
  const int32_t left = x - w / 2, top = y - h / 2;
  // QRect's corners are inclusive, so the box is w + 4 by h + 4. For text 40x16 centred on (100,
  // 50), the corners are (78, 40) and (121, 59). DrawTextBox's adjusted(2, 2, -2, -2) then leaves
  // exactly 40x16 for the text.
  return QRect(QPoint(left - 2, top - 2), QPoint(left + w + 1, top + h + 1));
}

bool VisibleInWindow(const CMap& map, int32_t x, int32_t y, int32_t* wx, int32_t* wy) {
  // With no view the outputs are left unwritten. Otherwise they are written even when the point is
  // off the window, which DrawRouteLines relies on for off-screen line ends.
  if (!map.view) return false;
  MapPoint point{x, y};
  const bool visible = map.view->PictureToWindow(&point);
  *wx = point.x, *wy = point.y;
  return visible;
}

void DrawCategoryLabels(const CMap& map, OverlayCanvas& canvas,
                        const std::function<bool()>& penPending) {
  DrawStationLabels(map, canvas, penPending);
}
