// MapWidget: the map window. It works in device pixels (its size times the device pixel
// ratio), so the off-screen buffer is as sharp as the screen; showing the buffer is one
// copy of its memory, wrapped without copying.
#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "mapview/map_point.h"
#include "mapview/map_window.h"

class QPainter;

class MapWidget : public QWidget, public MapWindow {
  Q_OBJECT

 public:
  explicit MapWidget(QWidget* parent = nullptr);

  // MapWindow.
  void GetClientSize(int32_t* width, int32_t* height) const override;
  void Present(const OffscreenBuffer& buffer, int32_t width, int32_t height) override;
  int32_t PixelScale() const override { return DevicePixelRatioRounded(); }

  // 1 at 96 dots per inch, 2 and more above: the factor marks and texts are scaled by.
  int DevicePixelRatioRounded() const;
  // A distance in the user's pixels as device pixels of this window (rounded).
  int DevicePixels(int userPixels) const;
  // True when a frame drawn now would not be seen and the window's expose will draw one:
  // the window is shown but not (yet, or any more) on the screen, and not being painted.
  // A widget never shown draws when asked (into a picture, in a benchmark).
  bool FrameWaitsForExpose() const;
  // True while the pen is held down and moving on the map: labels wait for it to rest.
  bool PenInputPending() const { return penMoving_; }
  // Nothing to show: the window paints white, with blankHint in the middle.
  void ShowBlank();
  QString blankHint;

  // Drawn straight onto the window over the frame shown, until the next frame: a short
  // text in the window's font, centred on `point` (window pixels) or on the window,
  // on white, outlined in black when `boxed`.
  void ShowStatusText(const QString& text, const MapPoint* point, bool boxed, QColor colour);
  // The status text on the window now, empty when the frame has none.
  const QString& statusText() const { return statusText_; }
  // A circle outline of `width` pixels inscribed in `box` (window pixels), likewise.
  void DrawScreenCircle(const MapRect& box, int width, QColor colour);

  // Called by paintEvent when the window needs a new frame (exposed, resized).
  std::function<void()> onPaintNeeded;
  std::function<void()> onResized;
  // The pen (left button) in window pixels, and the keys; a key handler returns false
  // for keys it does not take.
  std::function<void(MapPoint)> onPenDown, onPenMove, onPenUp;
  std::function<bool(int key)> onKey;
  // The mouse wheel: whole notches (positive away from the user) at a window point.
  std::function<void(int notches, MapPoint at)> onWheel;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void ShowNow();
  MapPoint WindowPoint(const QMouseEvent* event) const;
  // Adds something drawn over the shown frame and shows it at once.
  void DrawOnScreen(std::function<void(QPainter&)> draw);

  std::vector<std::function<void(QPainter&)>> onScreen_;  // wiped by the next frame
  QString statusText_;

  const OffscreenBuffer* shown_ = nullptr;  // the buffer last presented, or null
  int32_t shownWidth_ = 0, shownHeight_ = 0;
  bool presenting_ = false;  // inside Present's repaint: show, do not paint anew
  bool inPaintEvent_ = false;
  bool penDown_ = false;
  bool penMoving_ = false;
  int wheelEighths_ = 0;  // a touchpad's part notches, until they make a whole one
};
