// The picture files under resources/ against their drawing, and the viewer's use of the
// compiled-in copies.
#include "app/button_pictures.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include "pictures/picture_drawing.h"

namespace {

// Where two images first differ, or "" when they hold the same pixels.
std::string Difference(const QImage& actual, const QImage& expected) {
  // Sizes are compared first because the pixel loop below needs both images to have the same width
  // and height.
  if (actual.size() != expected.size()) {
    return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
           " instead of " + std::to_string(expected.width()) + "x" +
           std::to_string(expected.height());
  }
  // Both are converted to ARGB32 so equal colours held in different formats compare equal as
  // 32-bit pixel() values.
  const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
  const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        char text[96];
        // 96 characters hold the message: two coordinates and two 8-digit hex colours.
        std::snprintf(text, sizeof text, "pixel (%d, %d) is #%08x instead of #%08x", x, y,
                      a.pixel(x, y), b.pixel(x, y));
        return text;
      }
    }
  }
  return "";
}

bool AllTransparent(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return false;
  return true;
}

struct BitmapUse {
  int bitmap;
  int images;
};
// How many 16-pixel images each bitmap's strip holds; the tests below expect each strip's width to
// be this count times the image size.
constexpr BitmapUse kBitmaps[] = {
    {kMainBarBitmap, 10},  {kSelectMapBitmap, 2}, {kBackBitmap, 1},     {kUserLocationsBitmap, 5},
    {kLiveInfoBitmap, 2},  {kLookupBitmap, 5},    {kRouteBarBitmap, 3}, {kServicesBitmap, 3},
    {kStartMarkBitmap, 1}, {kEndMarkBitmap, 1},
};

// `make pictures` was run after the last change to the drawing, and its output committed.
TEST(PictureFiles, EqualTheirDrawing) {
  const std::vector<PictureFile> files = DrawAllPictures();
  // Two files per listed bitmap plus one per entry of kIconSizes; a bitmap drawn but not listed
  // here fails this count.
  ASSERT_EQ(files.size(), 2 * std::size(kBitmaps) + std::size(kIconSizes));
  for (const PictureFile& file : files) {
    SCOPED_TRACE(file.path.toStdString());
    // The file is read from the resources directory, not the compiled-in copy, so a drawing
    // changed without new files shows up here.
    const QImage stored(QStringLiteral(MIVO_RESOURCES_DIR "/") + file.path);
    ASSERT_FALSE(stored.isNull()) << "missing: run make pictures";
    EXPECT_EQ(Difference(stored, file.image), "") << "out of date: run make pictures";
  }
}

// Every image a bar asks for is there, cut from the compiled-in strip at both scales;
// one past the end is blank.
TEST(ButtonPictures, CutFromTheCompiledInStrips) {
  for (const BitmapUse& use : kBitmaps) {
    for (int scale : {1, 2}) {
      SCOPED_TRACE("bitmap " + std::to_string(use.bitmap) + " at " + std::to_string(scale) + "x");
      // The two marks are drawn by DrawMark, every other bitmap as a button strip; both give one
      // row of square images.
      const QImage strip = use.bitmap == kStartMarkBitmap || use.bitmap == kEndMarkBitmap
                               ? DrawMark(use.bitmap, scale)
                               : DrawButtonStrip(use.bitmap, scale);
      // Images are 16 pixels square at 1x and 32 at 2x, so kMainBarBitmap's 2x strip is 10 × 32 =
      // 320 by 32 pixels.
      const int size = 16 * scale;
      ASSERT_EQ(strip.size(), QSize(use.images * size, size));
      for (int image = 0; image < use.images; ++image) {
        EXPECT_EQ(Difference(ButtonPicture(use.bitmap, image, scale),
                             strip.copy(image * size, 0, size, size)),
                  "")
            << "image " << image;
      }
      // The image just past a strip's count is a blank square of the usual size, not an error.
      const QImage past = ButtonPicture(use.bitmap, use.images, scale);
      EXPECT_EQ(past.size(), QSize(size, size));
      EXPECT_TRUE(AllTransparent(past));
    }
  }
  // An unknown bitmap number also gives a transparent picture; scale 3, which the loops above
  // skip, gives 48-pixel squares.
  EXPECT_TRUE(AllTransparent(ButtonPicture(999, 0, 1)));
  EXPECT_EQ(ButtonPicture(kMainBarBitmap, 1, 3).size(), QSize(48, 48));
}

TEST(ButtonPictures, IconsCarryBothScales) {
  const QIcon icon = ButtonIcon(kRouteBarBitmap, 2, true);
  const QPixmap one = icon.pixmap(QSize(16, 16), 1.0);
  const QPixmap two = icon.pixmap(QSize(16, 16), 2.0);
  EXPECT_EQ(Difference(one.toImage(), ButtonPicture(kRouteBarBitmap, 2, 1)), "");
  EXPECT_EQ(Difference(two.toImage(), ButtonPicture(kRouteBarBitmap, 2, 2)), "");
  // The 2x pixmap keeps its device pixel ratio, so it is drawn in 16 logical pixels.
  EXPECT_EQ(two.devicePixelRatio(), 2.0);
  // The icon's disabled state is fully transparent.
  EXPECT_TRUE(AllTransparent(icon.pixmap(QSize(16, 16), 2.0, QIcon::Disabled).toImage()));

  const QList<QSize> sizes = ProgramIcon().availableSizes();
  for (int pixels : kIconSizes) EXPECT_TRUE(sizes.contains(QSize(pixels, pixels))) << pixels;
}

// The start mark is a green dot and the end mark a red one, on a clear ground.
TEST(ButtonPictures, MarksAreGreenAndRedDots) {
  for (int scale : {1, 2}) {
    const QImage start = MarkPicture(kStartMarkBitmap, scale);
    const QImage end = MarkPicture(kEndMarkBitmap, scale);
    const int middle = 8 * scale;
    // Each dot is sampled at its centre, 8 pixels in at 1x; green counts when its green exceeds
    // twice its red, and red the other way round.
    const QRgb green = start.pixel(middle, middle), red = end.pixel(middle, middle);
    EXPECT_GT(qGreen(green), 2 * qRed(green));
    EXPECT_GT(qRed(red), 2 * qGreen(red));
    EXPECT_EQ(qAlpha(start.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(end.pixel(0, 0)), 0);
  }
  // A bitmap that is not a mark gives a transparent mark picture.
  EXPECT_TRUE(AllTransparent(MarkPicture(kMainBarBitmap, 1)));
}

}  // namespace
