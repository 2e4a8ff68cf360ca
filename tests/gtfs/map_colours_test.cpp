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

}  // namespace
