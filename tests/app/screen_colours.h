// What a control looks like on screen: the colour most of it is painted in (its
// paper) and, of its other pixels, the one farthest from that (the core of its text).
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <map>

struct InkAndPaper {
  QColor ink, paper;
};

// `from` and `to` bound the columns looked at (the text's part of the control, past a
// check box's tick or before a combo box's arrow).
inline InkAndPaper ColoursOf(QWidget* control, int from, int to) {
  const QImage image = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> counts;
  for (int y = 3; y < image.height() - 3; ++y) {
    for (int x = from; x < to && x < image.width(); ++x) ++counts[image.pixel(x, y)];
  }
  InkAndPaper colours;
  int most = 0;
  for (const auto& [rgb, count] : counts) {
    if (count > most) most = count, colours.paper = QColor(rgb);
  }
  int farthest = -1;
  for (const auto& [rgb, count] : counts) {
    const QColor c(rgb);
    const int distance = std::abs(c.red() - colours.paper.red()) +
                         std::abs(c.green() - colours.paper.green()) +
                         std::abs(c.blue() - colours.paper.blue());
    if (distance > farthest) farthest = distance, colours.ink = c;
  }
  return colours;
}
