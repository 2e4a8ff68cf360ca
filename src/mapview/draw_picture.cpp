// Drawing the shown part of the map picture into the off-screen buffer, and handing the
// buffer to the window.
#include <algorithm>
#include <cstring>
#include <vector>

#include "mapview/image.h"
#include "platform/tick_count.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// Nearest neighbour: destination pixel i of n samples the source pixel under its centre.
int32_t SourceIndex(int64_t i, int64_t n, int32_t sourceStart, int32_t sourceSize) {
  return sourceStart + static_cast<int32_t>((2 * i + 1) * sourceSize / (2 * n));
}

}  // namespace

void CImage::DrawPicture() {
  if (!valid) return;
  OffscreenBuffer& buffer = Buffer();
  if (!buffer.exists() || picture.empty()) return;

  uint32_t palette[256];
  for (int i = 0; i < 256; ++i) palette[i] = picture.colours[i] | kOpaque;

  // The destination, clipped to the buffer: another map's view may still carry the size
  // the window had before a resize.
  const int32_t left = std::max(destX, 0);
  const int32_t top = std::max(destY, 0);
  const int32_t right = std::min<int64_t>(int64_t{destX} + destWidth, buffer.width());
  const int32_t bottom = std::min<int64_t>(int64_t{destY} + destHeight, buffer.height());
  if (sourceWidth > 0 && sourceHeight > 0 && left < right && top < bottom) {
    std::vector<int32_t> columns(static_cast<size_t>(right - left));
    for (int32_t x = left; x < right; ++x) {
      const int32_t column = SourceIndex(x - destX, destWidth, sourceX, sourceWidth);
      columns[x - left] = std::clamp(column, 0, pictureWidth - 1);
    }
    const size_t rowBytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
    int32_t previousRow = -1;
    const uint32_t* previousOut = nullptr;
    for (int32_t y = top; y < bottom; ++y) {
      const int32_t row = std::clamp(SourceIndex(y - destY, destHeight, sourceY, sourceHeight), 0,
                                     pictureHeight - 1);
      uint32_t* out = buffer.Row(y) + left;
      if (row == previousRow) {
        // Enlarged: the same picture row again.
        std::memcpy(out, previousOut, rowBytes);
        continue;
      }
      const uint8_t* in = picture.Row(row);
      const int32_t* column = columns.data();
      for (int32_t i = 0, n = right - left; i < n; ++i) out[i] = palette[in[column[i]]];
      previousRow = row;
      previousOut = out;
    }
  }

  if (destWidth < windowWidth || destHeight < windowHeight) {
    // Only the margins change: the four bands around the destination.
    const uint32_t colour = palette[picture.PixelAt(0, 0)];
    const int32_t destRight = destX + destWidth, destBottom = destY + destHeight;
    buffer.Fill(0, 0, windowWidth, destY, colour);
    buffer.Fill(0, destBottom, windowWidth, windowHeight, colour);
    buffer.Fill(0, destY, destX, destBottom, colour);
    buffer.Fill(destRight, destY, windowWidth, destBottom, colour);
  }
}

void CImage::Present() {
  if (!valid) return;
  // The window the buffer was made for (the first object's, or the last resized one).
  if (MapWindow* window = Window()) window->Present(Buffer(), windowWidth, windowHeight);
  lastShown = TickCount();
}
