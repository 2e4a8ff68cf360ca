#include "app/map_widget.h"

#include <cmath>
#include <mutex>

#include <QMouseEvent>
#include <QPainter>

#include "mapview/image.h"
#include "mapview/offscreen_buffer.h"

MapWidget::MapWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void MapWidget::GetClientSize(int32_t* width, int32_t* height) const {
  const qreal ratio = devicePixelRatioF();
  *width = static_cast<int32_t>(std::lround(this->width() * ratio));
  *height = static_cast<int32_t>(std::lround(this->height() * ratio));
}

int MapWidget::DevicePixelRatioRounded() const {
  const int ratio = static_cast<int>(std::lround(devicePixelRatioF()));
  return ratio < 1 ? 1 : ratio;
}

void MapWidget::Present(const OffscreenBuffer& buffer, int32_t width, int32_t height) {
  shown_ = &buffer;
  shownWidth_ = width;
  shownHeight_ = height;
  ShowNow();
}

void MapWidget::ShowNow() {
  // Inside a paint event the frame is drawn when the event goes on.
  if (inPaintEvent_) return;
  presenting_ = true;
  repaint();
  presenting_ = false;
}

void MapWidget::ShowBlank() {
  shown_ = nullptr;
  ShowNow();
}

void MapWidget::paintEvent(QPaintEvent*) {
  // An expose from the window system asks for a whole new frame; the frame presents
  // itself through Present, which comes back here.
  if (!presenting_ && onPaintNeeded) {
    inPaintEvent_ = true;
    onPaintNeeded();
    inPaintEvent_ = false;
  }
  QPainter painter(this);
  if (shown_ == nullptr || !shown_->exists()) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  std::lock_guard<std::mutex> lock(CImage::BufferMutex());
  const int32_t width = std::min(shownWidth_, shown_->width());
  const int32_t height = std::min(shownHeight_, shown_->height());
  QImage image(reinterpret_cast<const uchar*>(shown_->pixels()), width, height,
               shown_->bytesPerLine(), QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatioF());
  painter.drawImage(QPoint(0, 0), image);
}

void MapWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResized) onResized();
}

void MapWidget::mousePressEvent(QMouseEvent* event) {
  penDown_ = event->button() == Qt::LeftButton;
  penMoving_ = false;
}

void MapWidget::mouseMoveEvent(QMouseEvent*) { penMoving_ = penDown_; }

void MapWidget::mouseReleaseEvent(QMouseEvent*) {
  penDown_ = false;
  penMoving_ = false;
}
