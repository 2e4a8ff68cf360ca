/*
 * Paints the pane grip: a light grey fill, a darker line along its top edge, and a row of five
 * small dots across its middle. The cursor and tooltip are set once in the constructor.
 */
#include "app/pane_grip.h"

#include <QPainter>

namespace {

constexpr int kDots = 5;
constexpr int kDotGap = 5;  // logical pixels between dot centres

}  // namespace

PaneGrip::PaneGrip(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SizeVerCursor);
  setToolTip(QString::fromUtf16(kPaneGripTip));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaneGrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(224, 224, 224));
  painter.setPen(QColor(160, 160, 160));
  painter.drawLine(0, 0, width(), 0);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(96, 96, 96));
  const QPointF middle(width() / 2.0, height() / 2.0 + 0.5);
  for (int i = 0; i < kDots; ++i) {
    // i - 2 puts the dots at -10, -5, 0, 5 and 10 pixels from the middle.
    const qreal x = middle.x() + (i - kDots / 2) * kDotGap;
    painter.drawEllipse(QPointF(x, middle.y()), 1.2, 1.2);
  }
}
