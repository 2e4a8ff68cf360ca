// Drawing over the map picture in the off-screen buffer: the primitives, the text
// operations and the category labels. Sizes are window pixels at 100 %; marks grow
// with the zoom (E = max(zoom, 100)) and with the device pixel ratio, never shrink.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QColor>
#include <QImage>
#include <QRect>

class CMap;
class OffscreenBuffer;
class QPainter;

// 0xFFRRGGBB, as the buffer holds it.
constexpr uint32_t Rgb(int red, int green, int blue) {
  return 0xFF000000u | (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) |
         static_cast<uint32_t>(blue);
}

inline constexpr uint32_t kWhite = Rgb(255, 255, 255);
inline constexpr uint32_t kBlack = Rgb(0, 0, 0);
inline constexpr uint32_t kGrey = Rgb(128, 128, 128);
inline constexpr uint32_t kDarkGrey = Rgb(64, 64, 64);
inline constexpr uint32_t kLightGrey = Rgb(192, 192, 192);
inline constexpr uint32_t kRed = Rgb(255, 0, 0);
inline constexpr uint32_t kGreen = Rgb(0, 255, 0);
inline constexpr uint32_t kBlue = Rgb(0, 0, 255);
inline constexpr uint32_t kFadeLight = Rgb(253, 253, 253);

// The ring round a disc: lighter for (near) black, darker for everything else.
uint32_t RingColour(uint32_t colour);

// One frame's drawing surface: the buffer, the zoom it is drawn at, and the device pixel
// ratio (1 on 96 dots per inch, 2 above) that scales every size.
class OverlayCanvas {
 public:
  OverlayCanvas(OffscreenBuffer& buffer, int32_t zoomPercent, int devicePixelRatio);
  ~OverlayCanvas();
  OverlayCanvas(const OverlayCanvas&) = delete;
  OverlayCanvas& operator=(const OverlayCanvas&) = delete;

  int32_t zoom() const { return zoom_; }
  int dpr() const { return dpr_; }
  // E of the zoom scaling, with the device pixel ratio folded in: 100 = 1:1.
  int32_t E() const { return e_; }
  int32_t U() const { return e_ / 100; }
  // DrawTarget's coloured disc: even, so the rings sit round the centre pixel.
  int32_t TargetDiameter(int32_t size) const { return 2 * ((size * e_ / 100) / 2); }
  OffscreenBuffer& buffer() { return buffer_; }
  // The buffer seen as a picture (shares the buffer's memory).
  QImage& image() { return image_; }

  void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour);
  // The ellipse inscribed in [left, right) x [top, bottom): pixels whose centres lie in it.
  void FillEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour);

  void DrawDot(int32_t x, int32_t y, int32_t size, uint32_t colour);
  void DrawDisc(int32_t x, int32_t y, int32_t size, uint32_t colour);
  void DrawDoubleDisc(int32_t x, int32_t y, int32_t size, uint32_t outer, uint32_t inner);
  void DrawTarget(int32_t x, int32_t y, int32_t size, uint32_t colour);
  // How far DrawTarget's outermost ring reaches from its centre.
  int32_t TargetRadius(int32_t size) const { return (TargetDiameter(size) + 4 * U()) / 2; }
  void DrawSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, uint32_t colour);
  void DrawPin(int32_t x, int32_t y, uint32_t inner, uint32_t outer);
  void DrawFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
                 uint32_t colour);
  void DrawCross(int32_t x, int32_t y, uint32_t outer, uint32_t inner);
  // Every pixel whose x + y is even becomes near-white: the map shows through faded.
  // Below 100 %, where the picture is drawn smoothly, every pixel goes halfway to
  // near-white instead (what the pattern looks like from afar), so no specks appear.
  void FadeMap();

  // Texts: a bold (700) or normal font of `height` pixels (times the pixel ratio).
  void SelectLabelFont(int32_t height, int32_t weight, uint32_t colour);
  void RestoreLabelFont();
  int32_t MeasureText(const QString& text);
  // One line, left-aligned from x - 1, vertically centred on y, not clipped.
  void DrawLabel(const QString& text, int32_t x, int32_t y);
  // The zoom label: centred on (x, y) (or the buffer's centre with `centred`), on white
  // with a black outline when boxed.
  void DrawTextBox(const QString& text, const int32_t* x, const int32_t* y, bool boxed,
                   uint32_t colour);
  // The box DrawTextBox draws round `text` centred on (x, y), outline included.
  QRect TextBoxRect(const QString& text, int32_t x, int32_t y);

 private:
  QPainter& Painter();

  OffscreenBuffer& buffer_;
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  int32_t zoom_;
  int dpr_;
  int32_t e_;
};

// Map location x, y (picture pixels) -> window pixels of the map's view; false when off
// the shown part.
bool VisibleInWindow(const CMap& map, int32_t x, int32_t y, int32_t* wx, int32_t* wy);

// Bullets and names of the map's categories as their zoom limits say, placed so that no
// name covers another or another station (app/station_labels.h). Nothing is drawn when
// `penPending` says yes.
void DrawCategoryLabels(const CMap& map, OverlayCanvas& canvas,
                        const std::function<bool()>& penPending);
