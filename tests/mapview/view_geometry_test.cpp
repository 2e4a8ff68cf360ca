// The view geometry on a 2000 x 1500 picture in a 240 x 268 window.
#include <gtest/gtest.h>

#include <memory>

#include "image_fixture.h"

namespace {

// Source and destination rectangles, as x, y, width, height.
struct View {
  int32_t sx, sy, sw, sh, dx, dy, dw, dh;
  // The defaulted comparison lets `EXPECT_EQ` compare whole views, and `PrintTo` makes gtest print
  // a failing view field by field.
  bool operator==(const View&) const = default;
  friend void PrintTo(const View& v, std::ostream* os) {
    *os << "source (" << v.sx << ", " << v.sy << ", " << v.sw << ", " << v.sh << ") dest (" << v.dx
        << ", " << v.dy << ", " << v.dw << ", " << v.dh << ")";
  }
};

class ViewGeometry : public ::testing::Test {
 protected:
  // One picture file for the whole suite.
  static void SetUpTestSuite() {
    // The 2000 x 1500 picture, all index 1, is written once for the suite. The raw `dir_` is
    // deleted in `TearDownTestSuite`.
    dir_ = new TempDir;
    path_ = WritePicture(*dir_, "map.kzm", 2000, 1500, [](int32_t, int32_t) { return 1; });
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    // Each test gets a fresh image on `window_`. `image_` is declared after `window_`, so it is
    // destroyed first.
    image_ = std::make_unique<CImage>(path_.c_str(), &window_);
    ASSERT_TRUE(image_->valid);
  }

  View Current() const {
    const CImage& i = *image_;
    return {i.sourceX, i.sourceY, i.sourceWidth, i.sourceHeight,
            i.destX,   i.destY,   i.destWidth,   i.destHeight};
  }
  // Tests always pair the zoom change with a recentring `PositionView`, so the checked rectangles
  // belong to the new zoom.
  void At(int32_t percent) {
    image_->SetZoomAtMost(percent);
    image_->PositionView(nullptr, nullptr);
  }

  static inline TempDir* dir_ = nullptr;
  static inline std::u16string path_;
  FakeWindow window_{240, 268};
  std::unique_ptr<CImage> image_;
};

TEST_F(ViewGeometry, StartsAtDefaultZoomWithTheWindowSize) {
  EXPECT_EQ(image_->zoomIndex, DEFAULT_ZOOM_INDEX);
  EXPECT_EQ(image_->GetZoomPercent(), 100);
  EXPECT_EQ(image_->windowWidth, 240);
  EXPECT_EQ(image_->windowHeight, 268);
  EXPECT_EQ(image_->pictureWidth, 2000);
  EXPECT_EQ(image_->pictureHeight, 1500);
}

TEST_F(ViewGeometry, PositionViewCentresOrShowsTheWholeSmallerPicture) {
  At(100);
  // The source equals the window size, centred: (2000 - 240) / 2 = 880 and (1500 - 268) / 2 = 616.
  EXPECT_EQ(Current(), (View{880, 616, 240, 268, 0, 0, 240, 268}));
  // At 10 % the picture is smaller than the window both ways: centred, margins 20 and 59.
  At(10);
  EXPECT_EQ(Current(), (View{0, 0, 2000, 1500, 20, 59, 200, 150}));
  // At 800 % a window pixel is an eighth of a picture pixel.
  At(800);
  // 240 / 8 = 30 and 268 / 8 = 33 (rounded down). The source starts at the centre minus half: 1000
  // - 15 = 985 and 750 - 16 = 734.
  EXPECT_EQ(Current(), (View{985, 734, 30, 33, 0, 0, 240, 268}));
}

TEST_F(ViewGeometry, DenseScreenShowsEachPicturePixelOnMoreWindowPixels) {
  window_.scale = 2;
  image_->WindowResized(&window_);
  At(100);
  EXPECT_EQ(image_->GetZoomPercent(), 100);
  // With scale 2 the source is half the window, 120 x 134, so x = 1000 - 60 = 940 and y = 750 - 67
  // = 683.
  EXPECT_EQ(Current(), (View{940, 683, 120, 134, 0, 0, 240, 268}));
  MapPoint point{950, 700};
  EXPECT_TRUE(image_->PictureToWindow(&point));
  // (950 - 940) * 2 = 20 and (700 - 683) * 2 = 34; the reverse conversion gives back the exact
  // picture point.
  EXPECT_EQ(point.x, 20);
  EXPECT_EQ(point.y, 34);
  EXPECT_TRUE(image_->WindowToPicture(&point));
  EXPECT_EQ(point.x, 950);
  EXPECT_EQ(point.y, 700);
  // Scrolling still moves by picture pixels.
  image_->ScrollView(10, 0);
  // 10 steps at 2 picture pixels each: 940 + 20.
  EXPECT_EQ(image_->sourceX, 960);
  // At 10 % the 2000-pixel picture takes 400 window pixels: wider than the window.
  At(10);
  // The source is 240 / 0.2 = 1200 by 268 / 0.2 = 1340, centred at (1000 - 600, 750 - 670).
  EXPECT_EQ(Current(), (View{400, 80, 1200, 1340, 0, 0, 240, 268}));
}

TEST_F(ViewGeometry, PositionViewStopsAtThePictureEdges) {
  const MapPoint nearLeft{10, 10}, farRight{1995, 1499}, windowCorner{0, 0};
  image_->PositionView(&nearLeft, nullptr);
  // Centring on (10, 10) would go negative and is clamped to 0.
  EXPECT_EQ(Current(), (View{0, 0, 240, 268, 0, 0, 240, 268}));
  image_->PositionView(&farRight, &windowCorner);
  // Putting (1995, 1499) at the window corner is clamped to 2000 - 240 = 1760 and 1500 - 268 =
  // 1232.
  EXPECT_EQ(Current(), (View{1760, 1232, 240, 268, 0, 0, 240, 268}));
  // The grabbed picture point stays under the pen: (500, 400) shown at window (40, 60).
  const MapPoint grabbed{500, 400}, pen{40, 60};
  image_->PositionView(&grabbed, &pen);
  // 500 - 40 = 460 and 400 - 60 = 340.
  EXPECT_EQ(Current(), (View{460, 340, 240, 268, 0, 0, 240, 268}));
}

TEST_F(ViewGeometry, ScrollViewStepsAndClamps) {
  struct Case {
    int32_t zoom, startX, dx, dy, x, y;
  } cases[] = {
      {100, 5, -10, 0, 0, 616},       // clamped at 0
      {100, 880, 10, -10, 900, 596},  // 2 pixels per step
      {100, 1750, 10, 0, 1760, 616},  // clamped at the right edge
  };
  for (const Case& c : cases) {
    At(c.zoom);
    // Only `sourceX` is reset, so `sourceY` starts each case at the centred 616.
    image_->sourceX = c.startX;
    image_->ScrollView(c.dx, c.dy);
    EXPECT_EQ(image_->sourceX, c.x) << c.zoom << " " << c.startX;
    EXPECT_EQ(image_->sourceY, c.y) << c.zoom << " " << c.startX;
  }
  // Below 50 %, 3 pixels per step; the destination never moves.
  At(25);  // source 960 x 1072
  const View before = Current();
  image_->ScrollView(-10, 10);
  // At 25% the source is 960 x 1072, and -10 steps at 3 pixels each move it by 30.
  EXPECT_EQ(image_->sourceX, before.sx - 30);
  EXPECT_EQ(image_->sourceY, before.sy + 30);
  EXPECT_EQ(image_->destX, before.dx);
  // At 10 % the picture is smaller than the window and does not move at all.
  At(10);
  image_->ScrollView(10, 10);
  EXPECT_EQ(Current(), (View{0, 0, 2000, 1500, 20, 59, 200, 150}));
}

TEST_F(ViewGeometry, ZoomKeepsTheCentreAndStopsAtTheEnds) {
  At(100);
  const MapPoint grabbed{700, 500}, middle{120, 134};
  // Putting (700, 500) at the window middle makes it the view centre. `ZoomIn` must keep that
  // centre at 200%.
  image_->PositionView(&grabbed, &middle);
  image_->ZoomIn();
  EXPECT_EQ(image_->GetZoomPercent(), 200);
  EXPECT_EQ(image_->GetViewCentre().x, 700);
  EXPECT_EQ(image_->GetViewCentre().y, 500);
  image_->ZoomOut();
  image_->ZoomOut();
  EXPECT_EQ(image_->GetZoomPercent(), 50);

  At(800);
  View before = Current();
  image_->ZoomIn();
  // Index 1 (800%) is the strongest level and index 9 (10%) the weakest. Zooming past either end
  // changes neither the index nor the view.
  EXPECT_EQ(image_->zoomIndex, 1);
  EXPECT_EQ(Current(), before);
  At(10);
  before = Current();
  image_->ZoomOut();
  EXPECT_EQ(image_->zoomIndex, 9);
  EXPECT_EQ(Current(), before);
}

TEST_F(ViewGeometry, ZoomInCyclingWrapsToTheWeakestLevel) {
  At(400);
  // From 400%, one step reaches index 1; the next wraps to index 9, and the view is repositioned
  // as the 10% view.
  image_->ZoomInCycling();
  EXPECT_EQ(image_->zoomIndex, 1);
  image_->ZoomInCycling();
  EXPECT_EQ(image_->zoomIndex, 9);
  EXPECT_EQ(Current(), (View{0, 0, 2000, 1500, 20, 59, 200, 150}));
}

TEST_F(ViewGeometry, SetZoomAtMostPicksTheStrongestLevelNotAbove) {
  const struct {
    int32_t asked, given, index;
  } cases[] = {{100, 100, 4}, {120, 100, 4},  {99, 50, 5},   {36, 35, 6}, {9, 10, 9},
               {5, 10, 9},    {1000, 800, 1}, {800, 800, 1}, {-5, 10, 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(image_->SetZoomAtMost(c.asked), c.given) << c.asked;
    EXPECT_EQ(image_->zoomIndex, c.index) << c.asked;
  }
}

TEST_F(ViewGeometry, WindowToPictureInsideAndInTheMargins) {
  At(10);  // destination (20, 59, 200, 150)
  const struct {
    MapPoint window;
    bool inside;
    MapPoint picture;
  } cases[] = {
      {{19, 100}, false, {}},            // left margin
      {{20, 59}, true, {0, 0}},          // top-left corner
      {{220, 209}, true, {2000, 1500}},  // right and bottom edges count as inside
      {{221, 100}, false, {}},           // right margin
      {{100, 58}, false, {}},            // top margin
      {{120, 134}, true, {1000, 750}},
  };
  for (const auto& c : cases) {
    MapPoint p = c.window;
    EXPECT_EQ(image_->WindowToPicture(&p), c.inside) << c.window.x << "," << c.window.y;
    if (c.inside) {
      EXPECT_EQ(p.x, c.picture.x);
      EXPECT_EQ(p.y, c.picture.y);
    }
  }
}

TEST_F(ViewGeometry, PictureToWindowConvertsEvenWhenNotVisible) {
  At(100);  // source (880, 616, 240, 268)
  MapPoint edge{880 + 240, 616};
  EXPECT_TRUE(image_->PictureToWindow(&edge));
  EXPECT_EQ(edge.x, 240);
  EXPECT_EQ(edge.y, 0);
  MapPoint outside{879, 700};
  EXPECT_FALSE(image_->PictureToWindow(&outside));
  // The point is converted even when it is outside: 879 - 880 = -1 and 700 - 616 = 84, with false
  // returned.
  EXPECT_EQ(outside.x, -1);
  EXPECT_EQ(outside.y, 84);
}

TEST_F(ViewGeometry, PictureRectToWindowWidensTheRightEdgeOnly) {
  At(200);
  const MapPoint origin{0, 0};
  image_->PositionView(&origin, &origin);
  MapRect rect{10, 10, 20, 20};
  image_->PictureRectToWindow(&rect);
  // At 200%, left and top double to 20, and the bottom is 20 * 2 = 40. The right edge becomes 41,
  // one window pixel wider.
  EXPECT_EQ((std::vector<int32_t>{rect.left, rect.top, rect.right, rect.bottom}),
            (std::vector<int32_t>{20, 20, 41, 40}));
}

TEST_F(ViewGeometry, AnInvalidObjectIgnoresEverything) {
  // A missing file leaves the object invalid. Every call is then a no-op, the zoom stays at its
  // default, and the conversions report false.
  CImage broken(dir_->File16("missing.kzm").c_str(), &window_);
  ASSERT_FALSE(broken.valid);
  broken.PositionView(nullptr, nullptr);
  broken.ZoomIn();
  broken.ScrollView(5, 5);
  EXPECT_EQ(broken.zoomIndex, DEFAULT_ZOOM_INDEX);
  EXPECT_EQ(broken.sourceWidth, 0);
  MapPoint p{1, 1};
  EXPECT_FALSE(broken.WindowToPicture(&p));
  EXPECT_FALSE(broken.PictureToWindow(&p));
}

TEST_F(ViewGeometry, AnEmptyWindowShowsNothingAndDoesNotFault) {
  // A zero-size window gives empty source and destination rectangles. `DrawPicture` passes only if
  // it does not fault.
  window_.width = window_.height = 0;
  image_->WindowResized(&window_);
  image_->PositionView(nullptr, nullptr);
  EXPECT_EQ(image_->destWidth, 0);
  EXPECT_EQ(image_->sourceWidth, 0);
  image_->DrawPicture();
}

}  // namespace
