// The navigation window keeps its picture and its outlines in proportion on a dense screen.
#include <gtest/gtest.h>

#include "app/map_overlays.h"
#include "app/map_painter.h"
#include "mapview/image.h"
#include "mapview/image_fixture.h"

namespace {

// Overview pixel (x, y) has grey level 40 + 10 * (x + 5 * y).
uint8_t Overview(int32_t x, int32_t y) { return static_cast<uint8_t>(40 + 10 * (x + 5 * y)); }
uint32_t OverviewColour(int32_t x, int32_t y) { return 0xFF000000u | (0x010101u * Overview(x, y)); }

TEST(NavigationWindow, OverviewAndOutlinesScaleTogetherWithThePixelRatio) {
  TempDir dir;
  for (int32_t dpr : {1, 2}) {
    FakeWindow window(200, 160);
    window.scale = dpr;
    CImage view(WritePicture(dir, "map.kzm", 100, 80, [](int32_t, int32_t) { return 255; }).c_str(),
                &window);
    ASSERT_TRUE(view.valid);
    ASSERT_TRUE(view.LoadOverview(WritePicture(dir, "small.kzm", 5, 4, Overview).c_str(), 0, 0, 5, 4));
    view.PositionView(nullptr, nullptr);
    CImage::Buffer().Fill(0, 0, 200, 160, 0xFFFFFFFFu);
    OverlayCanvas canvas(CImage::Buffer(), view.GetZoomPercent(), dpr);
    DrawNavigationWindow(view, canvas);

    // Frame of one pixel of the user's size round the overview, each overview pixel
    // dpr x dpr.
    EXPECT_EQ(view.navRight, 7 * dpr) << dpr;
    EXPECT_EQ(view.navBottom, 6 * dpr) << dpr;
    const auto at = [](int32_t x, int32_t y) { return CImage::Buffer().Row(y)[x]; };
    for (int32_t i = 0; i < dpr; ++i) {
      EXPECT_EQ(at(i, 3 * dpr), kBlack) << dpr;
      EXPECT_EQ(at(3 * dpr, 6 * dpr - 1 - i), kBlack) << dpr;
    }
    // Overview pixel (2, 2) covers [3 dpr, 4 dpr) both ways; its top row is clear of the
    // red view outline (the whole map is shown, so that runs along the frame's inside).
    EXPECT_EQ(at(3 * dpr, 3 * dpr), OverviewColour(2, 2)) << dpr;
    EXPECT_EQ(at(4 * dpr - 1, 3 * dpr), OverviewColour(2, 2)) << dpr;
    EXPECT_EQ(at(4 * dpr, 3 * dpr), OverviewColour(3, 2)) << dpr;
    EXPECT_EQ(at(7 * dpr, 3 * dpr), 0xFFFFFFFFu) << "nothing right of the frame";
  }
}

}  // namespace
