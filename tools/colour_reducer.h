// Reducing a true-colour picture to an indexed one for the map picture writer.
#pragma once

#include <cstdint>
#include <vector>

struct IndexedPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;    // top row first, width bytes per row
  std::vector<uint32_t> colours;  // 0x00RRGGBB, at most 256
};

// Indexes `pixels` (0x..RRGGBB, top row first; the top byte is ignored). A picture with at
// most 256 colours keeps them exactly; `reduced` tells whether it had more, in which case
// the 256 most used colour cells (5 bits per channel, their mean colour) form the table and
// every pixel takes the nearest entry. Flat map colours stay exact or nearly so.
IndexedPicture IndexColours(const std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                            bool* reduced);
