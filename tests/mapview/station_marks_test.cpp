// Measuring a station's mark in the picture: the white face inside its dark rim, and the
// whole square whenever the face cannot be told from the ground.
#include "mapview/station_marks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "mapview/picture_bitmap.h"

namespace {

// '.' ground (white), '#' rim (dark), 'o' face (white), 'r' a red line.
PictureBitmap Drawn(const std::vector<std::string>& rows) {
  PictureBitmap picture;
  picture.width = static_cast<int32_t>(rows[0].size());
  picture.height = static_cast<int32_t>(rows.size());
  picture.stride = PictureStride(picture.width);
  picture.colourCount = 4;
  picture.colours[0] = 0xFFFFFF, picture.colours[1] = 0x202020, picture.colours[2] = 0xE02020;
  picture.colours[3] = 0xFEFEFE;
  picture.bits.reset(static_cast<uint8_t*>(std::calloc(picture.stride, picture.height)));
  for (int32_t y = 0; y < picture.height; ++y)
    for (int32_t x = 0; x < picture.width; ++x) {
      const char c = rows[y][x];
      picture.Row(y)[x] = c == '#' ? 1 : c == 'r' ? 2 : c == 'o' ? 3 : 0;
    }
  return picture;
}

TEST(StationMarks, TheFaceInsideItsRimIsTheMark) {
  const PictureBitmap picture = Drawn({
      "....................",
      "....................",
      "rrrrrr#######rrrrrrr",
      "rrrrrr#ooooo#rrrrrrr",
      "rrrrrr#ooooo#rrrrrrr",
      "rrrrrr#######rrrrrrr",
      "......r.............",
      "......r.....#####...",
      "......r.....#ooo####",
      "......r.....#oooooo#",
      "......r.....########",
      "....................",
  });
  struct Case {
    int32_t x, y;
    MapRect expected;
  } cases[] = {
      {9, 3, {7 - 2, 3 - 2, 12 + 2, 5 + 2}},    // a bar across a bundle: face grown by the rim
      {9, 2, {7 - 2, 3 - 2, 12 + 2, 5 + 2}},    // the stop rounded onto the rim
      {14, 8, {13 - 2, 8 - 2, 19 + 2, 10 + 2}},  // a complex's joined faces
  };
  for (const Case& c : cases) {
    const MapRect m = MeasureStationMark(picture, c.x, c.y, 4);
    EXPECT_EQ(m.left, c.expected.left) << c.x << "," << c.y;
    EXPECT_EQ(m.top, c.expected.top) << c.x << "," << c.y;
    EXPECT_EQ(m.right, c.expected.right) << c.x << "," << c.y;
    EXPECT_EQ(m.bottom, c.expected.bottom) << c.x << "," << c.y;
  }
}

TEST(StationMarks, WithoutAClosedFaceTheWholeSquareIsKept) {
  const PictureBitmap picture = Drawn({
      "..............",
      "..rrrrrrrrrr..",
      "..rrrrrrrrrr..",
      "..............",
      "......#.#.....",
      "......#o#.....",
      "......###.....",
      "..............",
  });
  // On a line with no white near; on open ground; in a rim open at the top; at the
  // picture's corner.
  for (const MapPoint at : {MapPoint{6, 1}, MapPoint{11, 6}, MapPoint{7, 5}, MapPoint{0, 0}}) {
    const MapRect m = MeasureStationMark(picture, at.x, at.y, 3);
    EXPECT_EQ(m.left, at.x - 3) << at.x << "," << at.y;
    EXPECT_EQ(m.top, at.y - 3) << at.x << "," << at.y;
    EXPECT_EQ(m.right, at.x + 4) << at.x << "," << at.y;
    EXPECT_EQ(m.bottom, at.y + 4) << at.x << "," << at.y;
  }
}

}  // namespace
