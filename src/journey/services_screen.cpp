/*
 * Builds a check-box list of the map's lines, each item holding a pointer to its Line in its user
 * data. The ticks are written back to the lines' avoided flags only when the screen closes. The
 * all-on and all-off commands change only the boxes. OK, Cancel and reject all go through Close,
 * so every way out writes the boxes back.
 */
#include "journey/services_screen.h"

#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "database/map.h"
#include "journey/route_settings.h"
#include "viewer/commands.h"

namespace {

Line* LineOf(const QListWidgetItem* item) {
  // Reverses the constructor's storing of the Line pointer as a quintptr under Qt::UserRole.
  return reinterpret_cast<Line*>(item->data(Qt::UserRole).value<quintptr>());
}

// The line's picture at the list's icon height, sharp on dense screens.
QIcon LineIcon(const Line& line, int s, qreal ratio) {
  // Drawn in device pixels: with s 16 and ratio 2 the picture is 32 pixels high, and it is then
  // tagged with the ratio so that it shows at 16 logical pixels.
  const int pixels = static_cast<int>(s * ratio);
  const std::vector<uint32_t> bits = LinePicture(line, pixels);
  const int width = LinePictureWidth(pixels);
  QImage image(width, pixels, QImage::Format_RGB32);
  for (int y = 0; y < pixels; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
    // Format_RGB32 expects the top byte of each pixel to be 0xFF, so it is set on every colour
    // word.
    for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | bits[static_cast<size_t>(y) * width + x];
  }
  image.setDevicePixelRatio(ratio);
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

ServicesScreen::ServicesScreen(CMap& map, QWidget* titleHolder, QWidget* parent)
    : Screen(titleHolder, parent), map_(map) {
  list_ = new QListWidget(this);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setWordWrap(false);
  list_->setUniformItemSizes(true);
  list_->setSpacing(1);  // a little air between the pictures of neighbouring lines
  contentLayout()->addWidget(list_, 1);
  InitScreen(QString::fromUtf16(kServicesTitle), BarKind::kServices, false);

  // The system's small-icon height, or the text's when that is taller: the pictures
  // must be easy to tell apart beside the names.
  const int s = std::max(style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list_),
                         list_->fontMetrics().height());
  list_->setIconSize(QSize(LinePictureWidth(s), s));
  const qreal ratio = devicePixelRatioF();
  for (Line* line : LinesByName(map_)) {
    auto* item = new QListWidgetItem(LineIcon(*line, s, ratio),
                                     QString::fromUtf16(line->name ? line->name : u""));
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(line)));
    // Checkable but not editable, so a line's name cannot be changed in place.
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    // A ticked box means the line is used, so an avoided line starts unticked.
    item->setCheckState(line->avoided ? Qt::Unchecked : Qt::Checked);
    list_->addItem(item);
  }
  list_->setFocus();
}

void ServicesScreen::Command(int command) {
  switch (command) {
    case IDM_ALL_ON:
      SetAllBoxes(true);
      break;
    case IDM_ALL_OFF:
      SetAllBoxes(false);
      break;
    case IDM_OK:
    case IDM_CANCEL:
      Close(command);
      break;
    default:
      break;
  }
}

void ServicesScreen::reject() { Command(IDM_CANCEL); }

void ServicesScreen::SetAllBoxes(bool ticked) {
  for (int i = 0; i < list_->count(); ++i) {
    list_->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
}

void ServicesScreen::Close(int command) {
  for (int i = 0; i < list_->count(); ++i) {
    const QListWidgetItem* item = list_->item(i);
    LineOf(item)->avoided = item->checkState() == Qt::Checked ? 0 : 1;
  }
  done(command);
}
