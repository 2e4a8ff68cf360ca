/*
 * Checks that MakeProjection keeps the ground shape inside margins of a fortieth of the width, and
 * which widths it rejects. Also checks that LabelZoomFor picks a zoom from how close the stations
 * lie.
 */
#include "gtfs/map_projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MapProjection, KeepsTheShapeAndTheMargins) {
  gtfs::Projection p;
  std::string error;
  // 0.1 degrees square at 60 degrees north is twice as tall as wide on the ground.
  ASSERT_TRUE(gtfs::MakeProjection({60.0, 10.0, 60.1, 10.1}, 1000, &p, &error)) << error;
  EXPECT_EQ(p.width, 1000);
  // A width of 1000 gives margins of 25 pixels.
  const int margin = 1000 / 40;
  // The inner 950 pixels divided by cos 60.05° (about 0.4992) is about 1903, so the height is
  // about 1953 with both margins.
  EXPECT_NEAR(p.height,
              2 * (1000 - 2 * margin) / std::cos(60.05 * 3.14159265358979 / 180) / 2 + 2 * margin,
              2);
  int32_t x, y;
  // The north-west corner lands at the top-left margin, because y grows southward.
  p.ToPicture(60.1, 10.0, &x, &y);
  EXPECT_NEAR(x, margin, 1);
  EXPECT_NEAR(y, margin, 1);
  p.ToPicture(60.0, 10.1, &x, &y);
  EXPECT_NEAR(x, 1000 - margin, 1);
  EXPECT_NEAR(y, p.height - margin, 1);
  // The calibration is written with 7 decimals; the projection uses what is written.
  EXPECT_EQ(p.leftLongitude, gtfs::RoundDegrees(p.leftLongitude));

  EXPECT_FALSE(gtfs::MakeProjection({60.0, 10.0, 60.1, 10.1}, 20, &p, &error));
  EXPECT_EQ(error, "the picture width must be 64 to 16000 pixels");
  EXPECT_FALSE(gtfs::MakeProjection({0.0, 10.0, 50.0, 10.001}, 16000, &p, &error));
  EXPECT_NE(error.find("choose another --width"), std::string::npos) << error;
}

TEST(MapProjection, LabelZoomFollowsTheCloseStations) {
  auto row = [](int count, int spacing) {
    std::vector<std::pair<int32_t, int32_t>> positions;
    for (int i = 0; i < count; ++i) positions.emplace_back(i * spacing, 100);
    return positions;
  };
  struct Case {
    std::vector<std::pair<int32_t, int32_t>> positions;
    int32_t zoom;
  } cases[] = {
      {row(20, 10), 400}, {row(20, 30), 100}, {row(20, 40), 100}, {row(20, 70), 50},
      {row(20, 400), 10}, {row(1, 0), 100},   {row(20, 0), 800},
  };
  // Closer stations give a larger zoom; a single station gets 100, and twenty at one point get
  // 800.
  for (const Case& c : cases)
    EXPECT_EQ(gtfs::LabelZoomFor(c.positions), c.zoom) << c.positions.size() << " stations";
}

}  // namespace
