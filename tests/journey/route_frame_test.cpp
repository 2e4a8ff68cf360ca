#include "journey/route_frame.h"

#include <gtest/gtest.h>

#include "journey/route_search.h"
#include "journey_map.h"
#include "mapview/image.h"
#include "mapview/image_fixture.h"
#include "viewer/view_flags.h"

namespace {

TEST(RouteFrame, ZoomFitsTheBoxWithAMarginAndCentresIt) {
  struct Case {
    RouteRect bounds;
    int windowWidth, windowHeight;
    RouteFrame expected;
  };
  const Case kCases[] = {
      // 400 wide + 20 in 240: 57 %; 50 high + 20 in 268: 382 %.
      {{100, 100, 500, 150}, 240, 268, {57, 300, 125}},
      // A single point: 240 × 100 / 20 = 1200, capped at 400.
      {{70, 80, 70, 80}, 240, 268, {400, 70, 80}},
      // Height decides; odd extents halve towards zero.
      {{0, 0, 101, 1001}, 480, 640, {62, 50, 500}},
      // Exactly 400 % stays.
      {{0, 0, 40, 40}, 240, 240, {400, 20, 20}},
  };
  for (const Case& c : kCases) {
    RouteFrame frame = ComputeRouteFrame(c.bounds, c.windowWidth, c.windowHeight);
    EXPECT_EQ(frame.zoom, c.expected.zoom) << c.bounds.left << "," << c.bounds.top;
    EXPECT_EQ(frame.centreX, c.expected.centreX);
    EXPECT_EQ(frame.centreY, c.expected.centreY);
  }
}

TEST(RouteFrame, FrameRouteSetsTheOverviewFlagAndPlacesTheView) {
  // A>B>C>(20)>D>E: x 100..500, y 100..150.
  JourneyMap net({"10,1,1,50,1,10,2,10,3", "20,2,,50,3,10,20,10,4", "30,3,,0,4,10,5"});
  net.SetJourney(1, 5);
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  uint32_t flags = VF_ROUTE_MODE;
  FrameRoute(net.map(), flags, 1);  // no pictures loaded: only the flag
  EXPECT_EQ(flags, VF_ROUTE_MODE | VF_ROUTE_OVERVIEW);

  TempDir dir;
  FakeWindow window(240, 268);
  std::u16string picture =
      WritePicture(dir, "m.kzm", 2000, 1500, [](int32_t, int32_t) { return 1; });
  net.map().view = std::make_unique<CImage>(picture.c_str(), &window);
  ASSERT_TRUE(net.map().view->valid);
  FrameRoute(net.map(), flags, 1);
  // 57 % asked for: the 50 % level; 480 x 536 picture pixels shown around (300, 125),
  // held inside the picture at the top.
  const CImage& view = *net.map().view;
  EXPECT_EQ(view.GetZoomPercent(), 50);
  EXPECT_EQ(view.sourceX, 60);
  EXPECT_EQ(view.sourceY, 0);
  EXPECT_EQ(view.sourceWidth, 480);

  FrameRoute(net.map(), flags, 0);
  EXPECT_EQ(flags, VF_ROUTE_MODE);
  EXPECT_EQ(view.GetZoomPercent(), 50);
}

}  // namespace
