/*
 * Turns 0x..RRGGBB pixels into an indexed picture whose table holds at most 256 colours. A first
 * pass gathers the distinct colours in order of first appearance. When a 257th colour turns up,
 * every pixel is instead counted into one of 32768 cells (5 bits per channel), and the mean
 * colours of the most used cells become the table. A last pass gives each pixel its exact entry or
 * the nearest one, remembering each answer in the same map.
 */
#include "colour_reducer.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr uint32_t kRgb = 0xFFFFFF;

// Squared distance in RGB space; at most 3 * 255 * 255 = 195075, so it fits in an int.
int Distance(uint32_t a, uint32_t b) {
  const int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
  const int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
  const int db = int(a & 0xFF) - int(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// Packs the top 5 bits of red, green and blue into a 15-bit index. For 0xFF8040 that is 0x7C00 |
// 0x200 | 0x08 = 0x7E08; the top byte is masked away.
uint32_t Cell(uint32_t c) { return ((c >> 9) & 0x7C00) | ((c >> 6) & 0x3E0) | ((c >> 3) & 0x1F); }

}  // namespace

IndexedPicture IndexColours(const std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                            bool* reduced) {
  IndexedPicture out;
  out.width = width;
  out.height = height;
  out.pixels.resize(pixels.size());
  std::unordered_map<uint32_t, uint8_t> index;  // colour -> table entry
  *reduced = false;
  for (uint32_t pixel : pixels) {
    const uint32_t colour = pixel & kRgb;
    if (index.count(colour)) continue;
    // This is reached only when a new colour would be the 257th, so a picture with exactly 256
    // colours stays exact.
    if (out.colours.size() == 256) {
      *reduced = true;
      break;
    }
    index.emplace(colour, static_cast<uint8_t>(out.colours.size()));
    out.colours.push_back(colour);
  }

  if (*reduced) {
    struct Sum {
      uint64_t r = 0, g = 0, b = 0, n = 0;
    };
    // One sum per possible Cell value. 64-bit totals cannot overflow for any picture size a vector
    // can hold.
    std::vector<Sum> cells(1 << 15);
    for (uint32_t pixel : pixels) {
      Sum& s = cells[Cell(pixel)];
      s.r += (pixel >> 16) & 0xFF, s.g += (pixel >> 8) & 0xFF, s.b += pixel & 0xFF, ++s.n;
    }
    std::vector<uint32_t> order(cells.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // Cells with equal counts may come out in any order.
    std::partial_sort(order.begin(), order.begin() + 256, order.end(),
                      [&](uint32_t a, uint32_t b) { return cells[a].n > cells[b].n; });
    out.colours.clear();
    // Stops at the first empty cell, so the table can hold fewer than 256 colours when the colours
    // crowd into few cells.
    for (int i = 0; i < 256 && cells[order[i]].n > 0; ++i) {
      const Sum& s = cells[order[i]];
      out.colours.push_back(uint32_t(s.r / s.n) << 16 | uint32_t(s.g / s.n) << 8 |
                            uint32_t(s.b / s.n));
    }
    // The first-pass indices point into the discarded table, so every colour must be looked up
    // again below.
    index.clear();
  }

  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t colour = pixels[i] & kRgb;
    auto found = index.find(colour);
    if (found == index.end()) {
      uint8_t best = 0;
      // The strict < keeps the lowest index on a tie.
      for (size_t c = 1; c < out.colours.size(); ++c)
        if (Distance(colour, out.colours[c]) < Distance(colour, out.colours[best]))
          best = static_cast<uint8_t>(c);
      // Remembered, so each distinct colour is searched only once.
      found = index.emplace(colour, best).first;
    }
    out.pixels[i] = found->second;
  }
  return out;
}
