// CImage: messages, the shared buffer's life, the overview, drawing and presenting.
#include "mapview/image.h"

#include <gtest/gtest.h>

#include <memory>

#include "database/map.h"
#include "image_fixture.h"
#include "picture_builder.h"

namespace {

// Copies a char16_t text such as errorText into a string, so that EXPECT_EQ compares contents
// instead of pointers.
std::u16string Text(const char16_t* text) { return std::u16string(text); }

// A 4 x 3 picture whose pixel (x, y) has colour index 10 * y + x + 1.
uint8_t Grid(int32_t x, int32_t y) { return static_cast<uint8_t>(10 * y + x + 1); }
// WritePicture maps colour index i to 0x010101 * i, and the buffer holds that value with alpha
// 0xFF. For example, Grid(1, 2) = 22 gives 0xFF161616.
uint32_t GridColour(int32_t x, int32_t y) { return 0xFF000000u | (0x010101u * Grid(x, y)); }

// Each file fails at its own stage: the missing file at opening, the GIF bytes at the format
// check, then the two built pictures. The built picture with code size 12 gives only the generic
// constructor message, with no path.
TEST(Image, FailuresGiveTheirMessages) {
  TempDir dir;
  const std::string bad = dir.Write("bad.kzm", "GIF89a and the rest");
  const std::string unsupported =
      dir.Write("local.kzm", BuildPicture({"KZM", 0x81, "", 2, 2, 0x80, 2, ""}));
  const std::string huge =
      dir.Write("huge.kzm", BuildPicture({"KZM", 0x81, "", 65535, 65535, 0, 2, ""}));
  const std::string noCodeSize =
      dir.Write("code.kzm", BuildPicture({"KZM", 0x81, "", 2, 2, 0, 12, ""}));
  const std::string missing = dir.File("missing.kzm");
  const struct {
    std::string path;
    std::u16string message;
  } cases[] = {
      {missing, u"Failed to open " + FromUtf8(missing)},
      {bad, FromUtf8(bad) + u" is not a valid image format"},
      {unsupported, FromUtf8(unsupported) + u" is not a supported format"},
      {huge, u"Insufficient memory for " + FromUtf8(huge)},
      {noCodeSize, u"CImage Class Constructor Failure"},
  };
  FakeWindow window(100, 100);
  for (const auto& c : cases) {
    CImage image(FromUtf8(c.path).c_str(), &window);
    EXPECT_FALSE(image.valid) << c.path;
    EXPECT_EQ(Text(image.errorText), c.message);
  }
}

// A path of more than 250 characters gives an error text longer than kPathChars. GetErrorText
// copies kPathChars - 1 characters and ends the text there.
TEST(Image, GetErrorTextCopiesNoMoreThanTheCallerHolds) {
  TempDir dir;
  const std::u16string longPath = dir.File16(std::string(250, 'x') + ".kzm");
  CImage image(longPath.c_str(), nullptr);
  ASSERT_FALSE(image.valid);
  char16_t mapError[kPathChars];
  image.GetErrorText(mapError, kPathChars);
  EXPECT_EQ(Text(mapError), Text(image.errorText).substr(0, kPathChars - 1));
}

// The buffer is created with the first object and sized to that object's window (120 x 80). A
// later object keeps that size even for its 50 x 50 window, and the buffer is freed only when the
// object count returns to zero.
TEST(Image, TheSharedBufferLivesFromTheFirstObjectToTheLast) {
  TempDir dir;
  const std::u16string path = WritePicture(dir, "a.kzm", 4, 3, Grid);
  FakeWindow first(120, 80), other(50, 50);
  ASSERT_FALSE(CImage::Buffer().exists());
  {
    CImage a(path.c_str(), &first);
    ASSERT_TRUE(a.valid);
    EXPECT_EQ(CImage::ObjectCount(), 1);
    EXPECT_EQ(CImage::Buffer().width(), 120);
    EXPECT_EQ(CImage::Buffer().height(), 80);
    {
      // Later objects share the first window's buffer.
      CImage b(path.c_str(), &other);
      EXPECT_EQ(b.windowWidth, 120);
      EXPECT_EQ(CImage::ObjectCount(), 2);
    }
    EXPECT_TRUE(CImage::Buffer().exists());

    // Resizing to a new width rebuilds the buffer at the new size; resizing to the same size keeps
    // the same pixel memory.
    first.width = 200;
    a.WindowResized(&first);
    EXPECT_EQ(a.windowWidth, 200);
    EXPECT_EQ(CImage::Buffer().width(), 200);
    const uint32_t* pixels = CImage::Buffer().pixels();
    a.WindowResized(&first);  // same size: the buffer is kept
    EXPECT_EQ(CImage::Buffer().pixels(), pixels);
  }
  EXPECT_EQ(CImage::ObjectCount(), 0);
  EXPECT_FALSE(CImage::Buffer().exists());
}

// The map holds its view in a unique_ptr, so when the map goes out of scope the image is destroyed
// and the count returns to zero.
TEST(Image, TheMapOwnsItsPicture) {
  TempDir dir;
  const std::u16string path = WritePicture(dir, "a.kzm", 4, 3, Grid);
  {
    CMap map(u"none.DAB");
    map.view = std::make_unique<CImage>(path.c_str(), nullptr);
    EXPECT_TRUE(map.view->valid);
  }
  EXPECT_EQ(CImage::ObjectCount(), 0);
}

// A failed overview load leaves hasOverview false and does not touch errorText. A successful one
// stores the area exactly as passed.
TEST(Image, LoadOverviewKeepsTheAreaOrFailsSilently) {
  TempDir dir;
  const std::u16string path = WritePicture(dir, "a.kzm", 4, 3, Grid);
  const std::u16string small = WritePicture(dir, "o.kzm", 2, 1, Grid);
  CImage image(path.c_str(), nullptr);
  EXPECT_FALSE(image.LoadOverview(dir.File16("missing.kzm").c_str(), 1, 2, 3, 4));
  EXPECT_FALSE(image.hasOverview);
  EXPECT_EQ(Text(image.errorText), u"CImage Class Constructor Failure");  // untouched
  ASSERT_TRUE(image.LoadOverview(small.c_str(), 1, 2, 3, 4));
  EXPECT_TRUE(image.hasOverview);
  EXPECT_EQ(image.overview.width, 2);
  EXPECT_EQ((std::vector<int32_t>{image.overviewLeft, image.overviewTop, image.overviewRight,
                                  image.overviewBottom}),
            (std::vector<int32_t>{1, 2, 3, 4}));
}

// A 4 x 3 grid picture drawn into a 12 x 10 window, which leaves margins at most zooms.
class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = std::make_unique<CImage>(WritePicture(dir_, "grid.kzm", 4, 3, Grid).c_str(), &window_);
    ASSERT_TRUE(image_->valid);
  }
  uint32_t At(int32_t x, int32_t y) { return CImage::Buffer().Row(y)[x]; }

  TempDir dir_;
  FakeWindow window_{12, 10};
  std::unique_ptr<CImage> image_;
};

TEST_F(Drawing, EnlargedPictureIsCentredWithMarginsInTheTopLeftColour) {
  image_->SetZoomAtMost(200);
  // At 200 % the picture is 8 x 6, and centring it gives (12 - 8) / 2 = 2 and (10 - 6) / 2 = 2.
  image_->PositionView(nullptr, nullptr);  // 8 x 6 at (2, 2)
  ASSERT_EQ(image_->destX, 2);
  ASSERT_EQ(image_->destY, 2);
  image_->DrawPicture();
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 12; ++x) {
      const bool inside = x >= 2 && x < 10 && y >= 2 && y < 8;
      const uint32_t expected = inside ? GridColour((x - 2) / 2, (y - 2) / 2) : GridColour(0, 0);
      ASSERT_EQ(At(x, y), expected) << x << "," << y;
    }
}

TEST_F(Drawing, FromOneToOneUpwardsEachPixelIsTheNearestPicturePixel) {
  // At 100 % and above (and at 50 % on a doubled screen, one device pixel per picture
  // pixel) each drawn pixel must be the picture pixel under its centre.
  const struct {
    int32_t index, scale;
  } cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {5, 2}};
  // The zoom index is set directly, and WindowResized runs after each scale change so that the
  // image sees the new scale before PositionView.
  for (const auto [index, scale] : cases) {
    window_.scale = scale;
    image_->WindowResized(&window_);
    image_->zoomIndex = index;
    image_->PositionView(nullptr, nullptr);
    image_->DrawPicture();
    const CImage& i = *image_;
    for (int32_t y = i.destY; y < i.destY + i.destHeight; ++y)
      for (int32_t x = i.destX; x < i.destX + i.destWidth; ++x) {
        // Samples at the centre of each drawn pixel. With sourceWidth 4 and destWidth 8, x - destX
        // = 3 gives (7 * 4) / 16 = 1, i.e. picture column 1.
        const int32_t px = i.sourceX + (2 * (x - i.destX) + 1) * i.sourceWidth / (2 * i.destWidth);
        const int32_t py =
            i.sourceY + (2 * (y - i.destY) + 1) * i.sourceHeight / (2 * i.destHeight);
        ASSERT_EQ(At(x, y), GridColour(px, py)) << index << "x" << scale << ": " << x << "," << y;
      }
  }
}

TEST_F(Drawing, BelowOneToOneThePictureIsDrawnAreaAveraged) {
  // 50 %: each window pixel the mean of the 2 x 2 picture pixels it stands for.
  CImage big(WritePicture(dir_, "big.kzm", 24, 20, [](int32_t x, int32_t y) {
               return static_cast<uint8_t>((x * 37 + y * 11) % 256);
             }).c_str(),
             &window_);
  big.SetZoomAtMost(50);
  big.PositionView(nullptr, nullptr);
  ASSERT_EQ(big.destWidth, 12);
  ASSERT_EQ(big.destHeight, 10);
  big.DrawPicture();
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 12; ++x) {
      const auto grey = [](int32_t px, int32_t py) { return (px * 37 + py * 11) % 256; };
      const int32_t sum = grey(2 * x, 2 * y) + grey(2 * x + 1, 2 * y) + grey(2 * x, 2 * y + 1) +
                          grey(2 * x + 1, 2 * y + 1);
      // The mean is rounded to nearest: a sum of 10 gives (10 + 2) / 4 = 3.
      ASSERT_EQ(At(x, y), 0xFF000000u | (0x010101u * ((sum + 2) / 4))) << x << "," << y;
    }
}

// The view is positioned for 12 x 10 first. The second image then rebuilds the shared buffer at 6
// x 4 while image_ still records a window 12 wide, and drawing it must stay inside the smaller
// buffer.
TEST_F(Drawing, AViewLargerThanTheBufferIsClipped) {
  image_->SetZoomAtMost(800);
  image_->PositionView(nullptr, nullptr);
  window_.width = 6;
  window_.height = 4;
  // Another map rebuilds the buffer smaller; this view still has the old size.
  CImage other(WritePicture(dir_, "b.kzm", 2, 2, Grid).c_str(), &window_);
  other.WindowResized(&window_);
  ASSERT_EQ(CImage::Buffer().width(), 6);
  ASSERT_EQ(image_->windowWidth, 12);
  image_->DrawPicture();  // must stay inside the 6 x 4 buffer (ASan checks)
}

TEST_F(Drawing, PresentHandsTheBufferToTheWindowAndStamps) {
  image_->PositionView(nullptr, nullptr);
  image_->DrawPicture();
  // lastShown is zeroed first, so a non-zero value afterwards shows that Present set it.
  image_->lastShown = 0;
  image_->Present();
  EXPECT_EQ(window_.presents, 1);
  // Present hands the window the shared buffer, together with this image's window size of 12 x 10.
  EXPECT_EQ(window_.presentedBuffer, &CImage::Buffer());
  EXPECT_EQ(window_.presentedWidth, 12);
  EXPECT_EQ(window_.presentedHeight, 10);
  EXPECT_NE(image_->lastShown, 0u);
}

}  // namespace
