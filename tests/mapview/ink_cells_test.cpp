#include "mapview/ink_cells.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Every index flagged on its own, then mixed tables, across row widths that end inside
// a 32-pixel step, on it, and inside a cell.
TEST(InkCounter, CountsMatchOnePixelAtATime) {
  std::mt19937 random(7);
  std::vector<std::vector<uint8_t>> tables;
  for (int index = 0; index < 256; ++index) {
    std::vector<uint8_t> single(256, 0);
    single[index] = 1;
    tables.push_back(single);
  }
  tables.push_back(std::vector<uint8_t>(256, 1));
  for (int i = 0; i < 8; ++i) {
    std::vector<uint8_t> mixed(256);
    for (uint8_t& flag : mixed) flag = random() % 2;
    tables.push_back(mixed);
  }
  std::vector<uint8_t> row(1601 + 64);
  for (uint8_t& pixel : row) pixel = static_cast<uint8_t>(random());
  for (size_t t = 0; t < tables.size(); ++t) {
    const InkCounter counter(tables[t].data());
    for (int32_t width : {0, 1, 3, 4, 5, 31, 32, 33, 64, 95, 1600, 1601}) {
      std::vector<uint32_t> expected((width + 3) / 4 + 1, 5), cells(expected);
      for (int32_t x = 0; x < width; ++x) expected[x / 4] += tables[t][row[x + 17]];
      counter.AddRow(row.data() + 17, width, cells.data());
      ASSERT_EQ(cells, expected) << "table " << t << ", width " << width;
    }
  }
}

}  // namespace
