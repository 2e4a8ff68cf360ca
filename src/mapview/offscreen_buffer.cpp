#include "mapview/offscreen_buffer.h"

#include <algorithm>

#include "platform/bulk_memory.h"

namespace {
// Far beyond any screen (16384 x 16384), small enough that sizes never overflow.
constexpr int64_t kMaxBufferPixels = int64_t{1} << 28;
}  // namespace

bool OffscreenBuffer::Create(int32_t width, int32_t height) {
  if (width < 0 || height < 0 || int64_t{width} * height > kMaxBufferPixels) {
    Release();
    return false;
  }
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // A window made a little smaller (a pane grown, a bar shown) keeps its memory: fresh
  // pages cost far more than filling ones already used. Much smaller gives it back.
  if (count > capacity_ || count < capacity_ / 2) {
    Release();
    if (count > 0) {
      pixels_.reset(static_cast<uint32_t*>(AllocateBulk(count * sizeof(uint32_t))));
      if (!pixels_) return false;
      capacity_ = count;
    }
  }
  std::fill_n(pixels_.get(), count, 0xFF000000u);
  width_ = width;
  height_ = height;
  exists_ = true;
  return true;
}

void OffscreenBuffer::Release() {
  pixels_.reset();
  capacity_ = 0;
  width_ = height_ = 0;
  exists_ = false;
}

void OffscreenBuffer::Fill(int32_t left, int32_t top, int32_t right, int32_t bottom,
                           uint32_t colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (left >= right) return;
  for (int32_t y = top; y < bottom; ++y) std::fill(Row(y) + left, Row(y) + right, colour);
}
