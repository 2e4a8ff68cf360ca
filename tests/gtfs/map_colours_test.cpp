#include "gtfs/map_colours.h"

#include <gtest/gtest.h>

namespace {

TEST(MapColours, FewColoursStayExact) {
  const std::vector<uint32_t> pixels = {0xFFFFFF, 0xFF0000, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF};
  gtfs::IndexedMap map = gtfs::ReduceColours(pixels, 3, 2, {});
  ASSERT_EQ(map.colours.size(), 4u);
  for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(map.colours[map.pixels[i]], pixels[i]) << i;
}

TEST(MapColours, ManyBlendsKeepEveryDrawingColourExact) {
  // Greys from the rim toward white and lighter reds, as antialiasing makes them: more
  // than 256 colours, with the pure colours once each.
  const std::vector<uint32_t> known = {0xFFFFFF, 0x202020, 0xD82233, 0x0062CF};
  std::vector<uint32_t> pixels = known;
  for (uint32_t v = 0x21; v <= 0xFE; ++v) pixels.push_back(v * 0x010101);
  for (uint32_t k = 1; k <= 50; ++k) pixels.push_back(0xD82233 + k * 0x000101);
  gtfs::IndexedMap map = gtfs::ReduceColours(pixels, static_cast<int32_t>(pixels.size()), 1, known);
  ASSERT_LE(map.colours.size(), 256u);
  for (size_t i = 0; i < known.size(); ++i) EXPECT_EQ(map.colours[map.pixels[i]], known[i]) << i;
  // A light red stays reddish and light; nothing becomes the other line's blue.
  for (size_t i = known.size(); i < pixels.size(); ++i)
    EXPECT_NE(map.colours[map.pixels[i]], 0x0062CFu);
  EXPECT_EQ(map.pixels,
            gtfs::ReduceColours(pixels, static_cast<int32_t>(pixels.size()), 1, known).pixels);
}

TEST(MapColours, WhereTwoLinesMeetNoThirdLineShows) {
  // A red and a green line touch in row 0 with a blend between them whose nearest table
  // colour would be the olive of a third line; row 2 holds more than 256 greys so the
  // picture must be reduced. The blend becomes red or green (or white), never olive.
  const uint32_t red = 0xFF0000, green = 0x00FF00, olive = 0x808000;
  const std::vector<uint32_t> known = {0xFFFFFF, red, green, olive};
  const int32_t width = 300;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * 3, 0xFFFFFF);
  for (int32_t x = 0; x < 4; ++x) pixels[x] = red;
  pixels[4] = 0x7F8100;  // half red, half green
  for (int32_t x = 5; x < 9; ++x) pixels[x] = green;
  for (int32_t x = 0; x < width; ++x) pixels[2 * width + x] = 0x010101 * (x % 250) + 0x000100 * (x / 250);
  gtfs::IndexedMap map = gtfs::ReduceColours(pixels, width, 3, known);
  ASSERT_LE(map.colours.size(), 256u);
  const uint32_t blend = map.colours[map.pixels[4]];
  EXPECT_NE(blend, olive);
  const int g = static_cast<int>(blend >> 8 & 0xFF), r = static_cast<int>(blend >> 16);
  EXPECT_TRUE(r > 200 || g > 200) << std::hex << blend;
  EXPECT_EQ(map.colours[map.pixels[0]], red);
  EXPECT_EQ(map.colours[map.pixels[8]], green);
}

}  // namespace

namespace {

// Lines of the known colours across a white ground, each with an antialiased edge
// below it; with `noise`, stray colours two rows above each line (so the line is
// within reach only through the rows below them), enough to make the picture need
// the table.
std::vector<uint32_t> Drawing(int32_t width, int32_t height, bool noise) {
  const uint32_t colours[] = {0xD82233, 0x0062CF, 0x202020};
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFFFFFF);
  uint32_t seed = 12345;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      const uint32_t line = colours[(x / 8 + y / 6) % 3];
      uint32_t& p = pixels[static_cast<size_t>(y) * width + x];
      if (y % 6 == 0) p = line;
      if (y % 6 == 1) p = (line >> 1 & 0x7F7F7F) + (0xFFFFFF >> 1 & 0x7F7F7F);
      if (noise && y % 6 == 4) p = seed >> 8 & 0xFFFFFF;
    }
  return pixels;
}

TEST(MapColours, BandsOfAnyHeightReduceAsTheWholePicture) {
  const std::vector<uint32_t> known = {0xFFFFFF, 0xD82233, 0x0062CF, 0x202020};
  const int32_t width = 37, height = 23;
  for (const bool noise : {false, true}) {
    const std::vector<uint32_t> pixels = Drawing(width, height, noise);
    const gtfs::IndexedMap whole = gtfs::ReduceColours(pixels, width, height, known);
    ASSERT_EQ(whole.colours.size() > 7, noise);  // the table, or its 7 colours exactly
    for (const int32_t band : {1, 2, 3, 5, 22}) {
      gtfs::ColourReducer reducer(width, height, known);
      for (int32_t top = 0; top < height; top += band)
        reducer.AddRows(pixels.data() + static_cast<size_t>(top) * width,
                        std::min(band, height - top));
      const gtfs::IndexedMap split = reducer.Finish();
      EXPECT_EQ(split.colours, whole.colours) << band;
      EXPECT_EQ(split.pixels, whole.pixels) << "bands of " << band << ", noise " << noise;
    }
  }
}

}  // namespace

namespace {

TEST(MapColours, ABlendTakesTheLineTwoRowsBelowItHoweverTheRowsArrive) {
  // A light red pixel alone, a blue line two rows below it, and far away a row of more
  // than 256 colours so the picture must be reduced: the pixel is an edge of the blue
  // line, never a red one.
  const std::vector<uint32_t> known = {0xFFFFFF, 0xFF0000, 0x0000FF};
  const int32_t width = 300, height = 8;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFFFFFF);
  pixels[1 * width + 10] = 0xE08080;
  for (int32_t x = 8; x <= 12; ++x) pixels[3 * width + x] = 0x0000FF;
  for (int32_t x = 0; x < width; ++x)
    pixels[7 * width + x] = 0x010101 * (x % 250) + 0x000100 * (x / 250);
  for (const int32_t band : {1, 2, 3, height}) {
    gtfs::ColourReducer reducer(width, height, known);
    for (int32_t top = 0; top < height; top += band)
      reducer.AddRows(pixels.data() + static_cast<size_t>(top) * width,
                      std::min(band, height - top));
    const gtfs::IndexedMap map = reducer.Finish();
    const uint32_t edge = map.colours[map.pixels[1 * width + 10]];
    EXPECT_LE(edge >> 16, edge & 0xFF) << "bands of " << band << ": " << std::hex << edge;
  }
}

}  // namespace
