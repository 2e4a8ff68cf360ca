// LZW compression of 8-bit pixels into a map picture's code stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A picture's pixels, top row first; `rowStep` bytes from one row to the next (negative for
// bottom-up memory).
struct IndexedPixels {
  const uint8_t* top = nullptr;
  ptrdiff_t rowStep = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// Appends the packed code stream (least significant bit first, not yet cut into
// sub-blocks) to `out`: a clear code first, codes growing from minCodeSize + 1 to 12 bits,
// a clear code whenever the string table is full, and the end code. Every pixel value
// must be below 1 << minCodeSize.
void EncodeLzwStream(const IndexedPixels& pixels, int minCodeSize, std::string* out);
