// The frame buffer across window sizes: whatever memory it keeps, a new size starts black.
#include "mapview/offscreen_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

bool AllBlack(const OffscreenBuffer& buffer) {
  const size_t count = static_cast<size_t>(buffer.width()) * buffer.height();
  return std::all_of(buffer.pixels(), buffer.pixels() + count,
                     [](uint32_t p) { return p == 0xFF000000u; });
}

TEST(OffscreenBuffer, EachNewSizeIsWhollyBlackWhetherItsMemoryIsKeptOrNot) {
  OffscreenBuffer buffer;
  ASSERT_TRUE(buffer.Create(200, 100));
  struct Case {
    int32_t width, height;
    bool sameMemory;
  } cases[] = {
      {200, 90, true},   // a pane grown: kept
      {180, 100, true},  // back up within what it holds: kept
      {300, 100, false}, // larger: new memory
      {100, 100, false}, // a third of it: given back
      {0, 0, false},
  };
  for (const Case& c : cases) {
    std::fill_n(buffer.pixels(), buffer.width() * buffer.height(), 0x12345678u);
    const uint32_t* before = buffer.pixels();
    ASSERT_TRUE(buffer.Create(c.width, c.height)) << c.width << "x" << c.height;
    EXPECT_TRUE(buffer.exists());
    EXPECT_EQ(buffer.width(), c.width);
    EXPECT_EQ(buffer.height(), c.height);
    // Only keeping shows in the address: new memory may come back where the old was.
    if (c.sameMemory) {
      EXPECT_EQ(buffer.pixels(), before) << c.width << "x" << c.height;
    }
    EXPECT_TRUE(AllBlack(buffer)) << c.width << "x" << c.height;
  }
}

TEST(OffscreenBuffer, ABadSizeLeavesNoBuffer) {
  OffscreenBuffer buffer;
  for (auto [w, h] : {std::pair{-1, 10}, std::pair{10, -1}, std::pair{1 << 15, 1 << 15}}) {
    ASSERT_TRUE(buffer.Create(64, 64));
    EXPECT_FALSE(buffer.Create(w, h)) << w << "x" << h;
    EXPECT_FALSE(buffer.exists());
    EXPECT_EQ(buffer.pixels(), nullptr);
  }
}

}  // namespace
