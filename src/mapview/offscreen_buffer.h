// OffscreenBuffer: the one 32-bit picture every map is drawn into before it reaches the
// screen. Pixels are 0xFFRRGGBB, rows top-down without padding, so the viewer can wrap the
// memory in a QImage (Format_RGB32) without copying.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/bulk_memory.h"

class OffscreenBuffer {
 public:
  OffscreenBuffer() = default;
  OffscreenBuffer(const OffscreenBuffer&) = delete;
  OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;

  // Makes a black buffer of the size (window pixels, 0 allowed), in the memory it has
  // when that is enough and not much larger; false when the size is negative or too
  // large or the memory cannot be had (the old buffer is then gone).
  bool Create(int32_t width, int32_t height);
  void Release();

  bool exists() const { return exists_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t bytesPerLine() const { return width_ * 4; }
  uint32_t* pixels() { return pixels_.get(); }
  const uint32_t* pixels() const { return pixels_.get(); }
  uint32_t* Row(int32_t y) { return pixels_.get() + static_cast<size_t>(y) * width_; }

  // Fills the rectangle [left, right) x [top, bottom), clipped to the buffer.
  void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour);

 private:
  std::unique_ptr<uint32_t[], FreeDeleter> pixels_;
  size_t capacity_ = 0;  // pixels the memory holds, at least width_ x height_
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool exists_ = false;
};
