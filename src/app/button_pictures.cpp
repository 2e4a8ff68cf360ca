/*
 * Cuts button and mark pictures from resource strips of square images, one strip per bitmap at 1x
 * and 2x, each read once and cached by Strip. ButtonPicture takes one square by index and scales
 * the 2x square up for larger scales. ButtonIcon puts the 1x and 2x pictures into one icon.
 * Anything missing or out of range becomes a transparent square of the asked size rather than a
 * failure. The program icon loads its files only on first use, through its own icon engine.
 */
#include "app/button_pictures.h"

#include <QHash>
#include <QIconEngine>
#include <QPixmap>

namespace {

// The whole strip of `bitmap` for 1x or 2x, read once; null when there is no such file.
const QImage& Strip(int bitmap, int scale) {
  static QHash<int, QImage> strips;
  // Only scales 1 and 2 reach here, so bitmap × 4 + scale is distinct for each pair; for example,
  // bitmap 3 at scale 2 has key 14.
  const int key = bitmap * 4 + scale;
  auto found = strips.find(key);
  if (found == strips.end()) {
    QImage strip(QStringLiteral(":/") + BitmapFile(bitmap, scale));
    if (!strip.isNull()) strip = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A missing file is cached too, as a null image, so it is not looked for again.
    found = strips.insert(key, strip);
  }
  return *found;
}

QImage Transparent(int pixels) {
  QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  return picture;
}

// The program's icon, its files read only when a picture of it is first asked for: a
// window system that shows it asks at once, one that does not (off screen) never.
class ProgramIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal) override {
    return Loaded().pixmap(size, 1.0, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Loaded().availableSizes(mode, state);
  }
  QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
  QString key() const override { return QStringLiteral("mivo-program-icon"); }
  bool isNull() override { return false; }

 private:
  QIcon& Loaded() {
    if (icon_.isNull()) {
      for (int pixels : kIconSizes) icon_.addFile(QStringLiteral(":/") + IconFile(pixels));
    }
    return icon_;
  }

  QIcon icon_;
};

}  // namespace

QImage ButtonPicture(int bitmap, int image, int scale) {
  const int pixels = kButtonPixels * scale;
  // For a scale of zero or less, the size is clamped to zero and an empty image is returned.
  if (scale < 1 || image < 0) return Transparent(std::max(pixels, 0));
  const int drawn = std::min(scale, 2);
  const QImage& strip = Strip(bitmap, drawn);
  const int size = kButtonPixels * drawn;
  // Image n needs n + 1 squares of the strip's width, so an index past the strip's end gives a
  // transparent square.
  if (strip.isNull() || (image + 1) * size > strip.width()) return Transparent(pixels);
  const QImage picture = strip.copy(image * size, 0, size, size);
  if (drawn == scale) return picture;
  // For scale 3 and up, the 2x square is smoothly enlarged to kButtonPixels × scale.
  return picture.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon ButtonIcon(int bitmap, int image, bool blankWhenDisabled) {
  QIcon icon;
  for (int scale : {1, 2}) {
    QPixmap pixmap = QPixmap::fromImage(ButtonPicture(bitmap, image, scale));
    pixmap.setDevicePixelRatio(scale);
    icon.addPixmap(pixmap, QIcon::Normal);
    // Blank pictures for the Disabled mode make a disabled button show nothing instead of a greyed
    // picture.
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
  // Only the start and end marks have pictures; any other bitmap gives a transparent square.
  if (bitmap != kStartMarkBitmap && bitmap != kEndMarkBitmap) {
    return Transparent(kButtonPixels * std::max(scale, 1));
  }
  return ButtonPicture(bitmap, 0, scale);
}

// QIcon owns the engine it is given, and the engine loads its files only when a picture is first
// asked for.
QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }
