#include "platform/bulk_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/huge_pages.h"

namespace {

using Block = std::unique_ptr<uint8_t[], FreeDeleter>;

Block Bulk(size_t bytes) { return Block(static_cast<uint8_t*>(AllocateBulk(bytes))); }

bool AllZero(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

}  // namespace

// Blocks of every size class (heap, pages, huge-page areas and the rest of an area) come
// zeroed and apart; giving one back, early or late, leaves the others' contents alone.
TEST(BulkMemoryTest, BlocksAreZeroDistinctAndOutliveTheirNeighbours) {
  EXPECT_EQ(AllocateBulk(0), nullptr);
  ReleaseBulk(nullptr);
  const size_t sizes[] = {100, kHugePageBytes / 4, kHugePageBytes + kHugePageBytes / 2,
                          kHugePageBytes / 3, 5000, kHugePageBytes / 2 + 1};
  std::vector<Block> blocks;
  for (size_t bytes : sizes) {
    blocks.push_back(Bulk(bytes));
    ASSERT_NE(blocks.back(), nullptr) << bytes;
    EXPECT_TRUE(AllZero(blocks.back().get(), bytes)) << bytes;
    std::memset(blocks.back().get(), static_cast<int>(blocks.size()), bytes);
  }
  // The third fills most of a new area; the fourth fits in its rest, right after it.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[2].get()) % kHugePageBytes, 0u);
  EXPECT_GE(blocks[3].get(), blocks[2].get() + sizes[2]);
  EXPECT_LT(blocks[3].get(), blocks[2].get() + 2 * kHugePageBytes);

  blocks[2].reset();  // its area lives on for the fourth
  const Block later = Bulk(sizes[3]);
  ASSERT_NE(later, nullptr);
  EXPECT_TRUE(AllZero(later.get(), sizes[3]));
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (!blocks[i]) continue;
    for (size_t at : {size_t{0}, sizes[i] - 1})
      EXPECT_EQ(blocks[i][at], static_cast<uint8_t>(i + 1)) << i << " " << at;
  }
}
