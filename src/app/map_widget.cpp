/*
 * Turns the presented off-screen buffer into the window's picture, and turns Qt's pointer, wheel
 * and key events into callbacks in device pixels. Present and ShowBlank record what to show and
 * wipe the overlays and status text. They then force a synchronous repaint with presenting_ set,
 * so paintEvent only copies the buffer. An expose or resize that arrives without presenting_ calls
 * onPaintNeeded instead, whose Present is kept from repainting again by inPaintEvent_. Overlays
 * queued by DrawOnScreen are replayed over every copy until the next Present or ShowBlank; their
 * window-pixel inputs are divided by the device pixel ratio for the painter.
 */
#include "app/map_widget.h"

#include <cmath>
#include <mutex>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

#include "mapview/image.h"
#include "mapview/offscreen_buffer.h"

MapWidget::MapWidget(QWidget* parent) : QWidget(parent) {
  // Qt does not erase the background before paintEvent; paintEvent paints the white or the buffer
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Lets the widget take focus by click or tab, so keys reach keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
}

// An 800 x 600 widget at ratio 1.5 reports 1200 x 900, the size the buffer is drawn at.
void MapWidget::GetClientSize(int32_t* width, int32_t* height) const {
  const qreal ratio = devicePixelRatioF();
  *width = static_cast<int32_t>(std::lround(this->width() * ratio));
  *height = static_cast<int32_t>(std::lround(this->height() * ratio));
}

int MapWidget::DevicePixels(int userPixels) const {
  return static_cast<int>(std::lround(userPixels * devicePixelRatioF()));
}

int MapWidget::DevicePixelRatioRounded() const {
  // Half values round up, so 1.25 gives 1 and 1.5 gives 2; a ratio below 0.5 would give 0, hence
  // the floor of 1.
  const int ratio = static_cast<int>(std::lround(devicePixelRatioF()));
  return ratio < 1 ? 1 : ratio;
}

bool MapWidget::FrameWaitsForExpose() const {
  // During a paint event a frame drawn now is seen at once.
  if (inPaintEvent_ || !isVisible()) return false;
  const QWindow* handle = window()->windowHandle();
  // A widget whose top window has no native handle draws when asked.
  return handle != nullptr && !handle->isExposed();
}

void MapWidget::Present(const OffscreenBuffer& buffer, int32_t width, int32_t height) {
  // Overlays and status text belong to the previous frame. Only the buffer's address is kept, and
  // paintEvent reads it on every later repaint.
  onScreen_.clear();
  statusText_.clear();
  shown_ = &buffer;
  shownWidth_ = width;
  shownHeight_ = height;
  ShowNow();
}

void MapWidget::ShowNow() {
  // Inside a paint event the frame is drawn when the event goes on.
  if (inPaintEvent_) return;
  // presenting_ stops paintEvent from calling onPaintNeeded, which would draw the frame anew
  // instead of showing this one.
  presenting_ = true;
  repaint();
  presenting_ = false;
}

void MapWidget::ShowBlank() {
  onScreen_.clear();
  statusText_.clear();
  shown_ = nullptr;
  ShowNow();
}

void MapWidget::DrawOnScreen(std::function<void(QPainter&)> draw) {
  // Each call repaints the whole window: the buffer is copied again and every queued overlay is
  // replayed in order.
  onScreen_.push_back(std::move(draw));
  ShowNow();
}

void MapWidget::ShowStatusText(const QString& text, const MapPoint* point, bool boxed,
                               QColor colour) {
  // Window pixels are device pixels; the painter works in the widget's own units.
  const qreal ratio = devicePixelRatioF();
  // A point at (300, 200) at ratio 2 centres the text at (150, 100) in widget units.
  const QPointF centre = point != nullptr ? QPointF(point->x / ratio, point->y / ratio)
                                          : QPointF(width() / 2.0, height() / 2.0);
  statusText_ = text;
  // Captured by value, since the lambda runs again at every paint until the next frame.
  DrawOnScreen([text, centre, boxed, colour](QPainter& painter) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int w = metrics.horizontalAdvance(text), h = metrics.height();
    // Two extra pixels of height: text 60 wide and 14 high centred at (150, 100) gives the box
    // (120, 92, 60, 16).
    const QRect box(static_cast<int>(centre.x()) - w / 2,
                    static_cast<int>(centre.y()) - (h + 2) / 2, w, h + 2);
    if (boxed) painter.fillRect(box, Qt::white);
    painter.setPen(colour);
    painter.setBackground(Qt::white);
    // An opaque white background keeps the text readable over the map even when it is not boxed.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    // Restored so later overlays draw without a background.
    painter.setBackgroundMode(Qt::TransparentMode);
    if (boxed) {
      painter.setPen(QPen(Qt::black, 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(box.adjusted(-1, -1, 0, 0));
    }
  });
}

void MapWidget::DrawScreenCircle(const MapRect& box, int width, QColor colour) {
  const qreal ratio = devicePixelRatioF();
  // The box is in device pixels, so all four sides are divided by the ratio.
  const QRectF circle(box.left / ratio, box.top / ratio, (box.right - box.left) / ratio,
                      (box.bottom - box.top) / ratio);
  DrawOnScreen([circle, width, colour](QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    // Turned off again so overlays queued after this one draw as before.
    painter.setRenderHint(QPainter::Antialiasing, false);
  });
}

void MapWidget::paintEvent(QPaintEvent*) {
  // An expose from the window system asks for a whole new frame; the frame presents
  // itself through Present, which comes back here.
  if (!presenting_ && onPaintNeeded) {
    // Makes the Present called from onPaintNeeded only store the frame; it is copied below in this
    // same event.
    inPaintEvent_ = true;
    onPaintNeeded();
    inPaintEvent_ = false;
  }
  QPainter painter(this);
  // A buffer that does not exist is painted like no buffer.
  if (shown_ == nullptr || !shown_->exists()) {
    painter.fillRect(rect(), Qt::white);
    if (!blankHint.isEmpty()) {
      painter.setPen(QColor(96, 96, 96));
      painter.drawText(rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
                       blankHint);
    }
  } else {
    // Holds CImage's buffer mutex while the pixels are wrapped and copied.
    std::lock_guard<std::mutex> lock(CImage::BufferMutex());
    // The buffer may have changed size since it was presented; the smaller side keeps the wrap
    // inside the buffer. Presented 1200 wide with a buffer now 1000 wide draws 1000.
    const int32_t width = std::min(shownWidth_, shown_->width());
    const int32_t height = std::min(shownHeight_, shown_->height());
    // Wraps the buffer's memory without copying; drawImage makes the one copy.
    QImage image(reinterpret_cast<const uchar*>(shown_->pixels()), width, height,
                 shown_->bytesPerLine(), QImage::Format_RGB32);
    // With the ratio set, the painter draws one buffer pixel per device pixel rather than per
    // widget unit.
    image.setDevicePixelRatio(devicePixelRatioF());
    painter.drawImage(QPoint(0, 0), image);
  }
  for (const auto& draw : onScreen_) draw(painter);
}

MapPoint MapWidget::WindowPoint(const QMouseEvent* event) const {
  const qreal ratio = devicePixelRatioF();
  // Widget units times the ratio give the device pixels the callbacks expect.
  const QPointF at = event->position();
  return {static_cast<int32_t>(std::lround(at.x() * ratio)),
          static_cast<int32_t>(std::lround(at.y() * ratio))};
}

void MapWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResized) onResized();
}

void MapWidget::mousePressEvent(QMouseEvent* event) {
  // Only the left button is the pen; a new press clears penMoving_.
  if (event->button() != Qt::LeftButton) return;
  penDown_ = true;
  penMoving_ = false;
  if (onPenDown) onPenDown(WindowPoint(event));
}

void MapWidget::mouseMoveEvent(QMouseEvent* event) {
  // Moves without a pen down are ignored.
  if (!penDown_) return;
  penMoving_ = true;
  if (onPenMove) onPenMove(WindowPoint(event));
}

void MapWidget::mouseReleaseEvent(QMouseEvent* event) {
  // A release of another button, or one without a press seen, sends nothing.
  if (event->button() != Qt::LeftButton || !penDown_) return;
  penDown_ = false;
  penMoving_ = false;
  if (onPenUp) onPenUp(WindowPoint(event));
}

void MapWidget::wheelEvent(QWheelEvent* event) {
  // Eighths of a degree; a notch is 15 degrees.
  constexpr int kNotch = 120;
  // Part notches add up across events. Deltas of 40, 40 and 50 make 130: one notch, with 10 kept.
  // Division truncates, so -130 gives -1 notch and keeps -10.
  wheelEighths_ += event->angleDelta().y();
  const int notches = wheelEighths_ / kNotch;
  wheelEighths_ -= notches * kNotch;
  // Accepted even with no whole notch, so the parent does not scroll.
  event->accept();
  if (notches == 0 || !onWheel) return;
  const qreal ratio = devicePixelRatioF();
  const QPointF at = event->position();
  onWheel(notches, {static_cast<int32_t>(std::lround(at.x() * ratio)),
                    static_cast<int32_t>(std::lround(at.y() * ratio))});
}

void MapWidget::keyPressEvent(QKeyEvent* event) {
  // Keys the handler does not take go on to QWidget's default handling.
  if (onKey && onKey(event->key())) return;
  QWidget::keyPressEvent(event);
}
