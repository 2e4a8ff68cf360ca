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
