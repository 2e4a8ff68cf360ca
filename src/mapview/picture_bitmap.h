// PictureBitmap: a decoded map picture, 8 bits per pixel through a 256-entry colour table,
// rows stored bottom-up (the picture's first row is the last row in memory), each row
// padded to a multiple of 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/bulk_memory.h"

struct PictureBitmap {
  int32_t width = 0;   // picture pixels
  int32_t height = 0;  // picture pixels
  int32_t stride = 0;  // bytes from one stored row to the next, a multiple of 4
  // Entries the file's colour table gave (2 to 256); the rest of `colours` is zero.
  int32_t colourCount = 0;
  // Each entry is 0x00RRGGBB, i.e. the bytes blue, green, red, 0 in memory.
  uint32_t colours[256] = {};
  // stride x height bytes, zero-filled before decoding; null when there is no picture.
  std::unique_ptr<uint8_t[], FreeDeleter> bits;

  bool empty() const { return !bits; }
  void Reset() { *this = PictureBitmap(); }

  // Byte offset of picture row y (0 = top) from the start of `bits`.
  size_t RowOffset(int32_t y) const {
    return static_cast<size_t>(height - 1 - y) * static_cast<size_t>(stride);
  }
  const uint8_t* Row(int32_t y) const { return bits.get() + RowOffset(y); }
  uint8_t* Row(int32_t y) { return bits.get() + RowOffset(y); }
  uint8_t PixelAt(int32_t x, int32_t y) const { return Row(y)[x]; }
};

// Stride of a row of `width` 8-bit pixels: the width rounded up to a multiple of 4.
inline int32_t PictureStride(int32_t width) { return ((width + 3) / 4) * 4; }
