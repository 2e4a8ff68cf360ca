// The area-averaged pictures drawn below one window pixel per picture pixel.
#include "mapview/reduced_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// A grey picture (index i = grey level i) with the given pixels.
PictureBitmap GreyPicture(int32_t width, int32_t height,
                          const std::function<uint8_t(int32_t, int32_t)>& pixel) {
  PictureBitmap picture;
  picture.width = width;
  picture.height = height;
  picture.stride = PictureStride(width);
  picture.colourCount = 256;
  for (uint32_t i = 0; i < 256; ++i) picture.colours[i] = 0x010101u * i;
  picture.bits.reset(static_cast<uint8_t*>(std::calloc(picture.stride, height)));
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) picture.Row(y)[x] = pixel(x, y);
  return picture;
}

int32_t GreyOf(uint32_t pixel) { return pixel & 0xFF; }

uint8_t Noise(int32_t x, int32_t y) { return static_cast<uint8_t>((x * 97 + y * 61 + x * y) % 256); }

TEST(ReducedPictures, HalfSizeLevelsAreA2By2BoxFilter) {
  // Odd sizes: the last column and row average the pixels that exist.
  const PictureBitmap picture = GreyPicture(7, 5, Noise);
  const RgbPicture half = HalvePicture(picture, nullptr);
  ASSERT_EQ(half.width, 4);
  ASSERT_EQ(half.height, 3);
  for (int32_t y = 0; y < half.height; ++y)
    for (int32_t x = 0; x < half.width; ++x) {
      int32_t sum = 0, count = 0;
      for (int32_t py = 2 * y; py < std::min(2 * y + 2, 5); ++py)
        for (int32_t px = 2 * x; px < std::min(2 * x + 2, 7); ++px) sum += Noise(px, py), ++count;
      EXPECT_EQ(GreyOf(half.Row(y)[x]), (sum + count / 2) / count) << x << "," << y;
      EXPECT_EQ(half.Row(y)[x] >> 24, 0xFFu);
    }
  // The next level averages the first the same way.
  const RgbPicture quarter = HalvePicture(picture, &half);
  ASSERT_EQ(quarter.width, 2);
  const int32_t topLeft = GreyOf(half.Row(0)[0]) + GreyOf(half.Row(0)[1]) +
                          GreyOf(half.Row(1)[0]) + GreyOf(half.Row(1)[1]);
  EXPECT_EQ(GreyOf(quarter.Row(0)[0]), (topLeft + 2) / 4);
}

TEST(ReducedPictures, HalvingZoomsAreTheLevelsThemselves) {
  const PictureBitmap picture = GreyPicture(40, 36, Noise);
  ReducedPictures reduced(picture);
  const RgbPicture half = HalvePicture(picture, nullptr);
  const RgbPicture quarter = HalvePicture(picture, &half);
  const RgbPicture* at50 = reduced.AtZoom(50);
  const RgbPicture* at25 = reduced.AtZoom(25);
  ASSERT_TRUE(at50 && at25);
  EXPECT_EQ(at50->pixels, half.pixels);
  EXPECT_EQ(at25->pixels, quarter.pixels);
  EXPECT_EQ(reduced.AtZoom(50), at50) << "made once, then kept";
  EXPECT_EQ(reduced.AtZoom(100), nullptr);
  EXPECT_EQ(reduced.AtZoom(0), nullptr);
}

TEST(ReducedPictures, EveryZoomKeepsThinLinesWholeAndFlatAreasFlat) {
  // A one-pixel black line every 7 columns on white: sampled, most columns of a reduced
  // picture would miss it (specks); averaged, every row shows it the same and the ink
  // of the whole row is kept.
  const PictureBitmap picture =
      GreyPicture(140, 60, [](int32_t x, int32_t) { return x % 7 == 3 ? 0 : 255; });
  ReducedPictures reduced(picture);
  for (int32_t zoom : {70, 50, 35, 30, 25, 20, 15, 10}) {
    const RgbPicture* out = reduced.AtZoom(zoom);
    ASSERT_NE(out, nullptr) << zoom;
    ASSERT_GE(out->width, 140 * zoom / 100) << zoom;
    ASSERT_EQ(out->height >= 60 * zoom / 100, true) << zoom;
    const int32_t width = 140 * zoom / 100;
    int32_t ink = 0;
    for (int32_t x = 0; x < width; ++x) {
      ink += 255 - GreyOf(out->Row(0)[x]);
      for (int32_t y = 1; y < 60 * zoom / 100; ++y)
        ASSERT_EQ(out->Row(y)[x], out->Row(0)[x]) << zoom << ": " << x << "," << y;
    }
    // 20 lines of 255 ink each, shrunk by the zoom; the cut-off right edge loses at most
    // one line's share.
    const double expected = 20 * 255.0 * zoom / 100;
    EXPECT_NEAR(ink, expected, 255.0 * zoom / 100 + 4) << zoom;
  }
  const PictureBitmap flat = GreyPicture(33, 31, [](int32_t, int32_t) { return 77; });
  ReducedPictures flatReduced(flat);
  for (int32_t zoom : {70, 35, 15, 10}) {
    const RgbPicture* out = flatReduced.AtZoom(zoom);
    ASSERT_NE(out, nullptr);
    for (uint32_t pixel : out->pixels) ASSERT_EQ(pixel, 0xFF4D4D4Du) << zoom;
  }
}

}  // namespace
