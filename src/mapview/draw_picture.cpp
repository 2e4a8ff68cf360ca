// Drawing the shown part of the map picture into the off-screen buffer, and handing the
// buffer to the window.
#include <algorithm>
#include <cstdint>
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

// The destination, clipped to the buffer: another map's view may still carry the size
// the window had before a resize.
struct Clip {
  int32_t left, top, right, bottom;
  bool empty() const { return left >= right || top >= bottom; }
};

Clip ClipToBuffer(const CImage& view, const OffscreenBuffer& buffer) {
  return {std::max(view.destX, 0), std::max(view.destY, 0),
          static_cast<int32_t>(std::min<int64_t>(int64_t{view.destX} + view.destWidth,
                                                 buffer.width())),
          static_cast<int32_t>(std::min<int64_t>(int64_t{view.destY} + view.destHeight,
                                                 buffer.height()))};
}

// Colour indexes through the palette, eight from one load, two pixels per store. Most of
// a map is paper: eight equal indexes take one look-up.
void ExpandRow(const uint8_t* from, int32_t n, const uint32_t* palette, uint32_t* out) {
  const auto pair = [palette](uint64_t v, int shift) {
    return uint64_t{palette[(v >> shift) & 0xFF]} |
           uint64_t{palette[(v >> (shift + 8)) & 0xFF]} << 32;
  };
  constexpr uint64_t kEveryByte = 0x0101010101010101ull;
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t v;
    std::memcpy(&v, from + i, sizeof v);
    if (v == (v & 0xFF) * kEveryByte) {
      const uint64_t two = uint64_t{palette[v & 0xFF]} * 0x100000001ull;
      for (int k = 0; k < 8; k += 2) std::memcpy(out + i + k, &two, sizeof two);
      continue;
    }
    const uint64_t pixels[4] = {pair(v, 0), pair(v, 16), pair(v, 32), pair(v, 48)};
    std::memcpy(out + i, pixels, sizeof pixels);
  }
  for (; i < n; ++i) out[i] = palette[from[i]];
}

}  // namespace

bool CImage::DrawReduced() {
  if (!reduced_) reduced_ = std::make_unique<ReducedPictures>(picture);
  const int32_t zoom = GeometryZoom();
  const RgbPicture* reduced = reduced_->AtZoom(zoom);
  if (!reduced) return false;
  OffscreenBuffer& buffer = Buffer();
  const Clip clip = ClipToBuffer(*this, buffer);
  if (clip.empty() || sourceWidth <= 0 || sourceHeight <= 0) return true;
  // The reduced picture's pixel for window pixel (destX, destY), kept so that the shown
  // part fits inside it.
  const auto origin = [zoom](int32_t source, int32_t size, int32_t limit) {
    const int32_t start = static_cast<int32_t>(int64_t{source} * zoom / 100);
    return std::max(std::min(start, limit - size), 0);
  };
  const int32_t ox = origin(sourceX, destWidth, reduced->width);
  const int32_t oy = origin(sourceY, destHeight, reduced->height);
  // A window one pixel wider than the reduced picture (truncations) repeats its last
  // column or row rather than leave stale pixels.
  const int32_t from = std::min(ox + clip.left - destX, reduced->width - 1);
  const int32_t width = clip.right - clip.left;
  const int32_t columns = std::min(width, reduced->width - from);
  for (int32_t y = clip.top; y < clip.bottom; ++y) {
    const uint32_t* in = reduced->Row(std::min(oy + y - destY, reduced->height - 1)) + from;
    uint32_t* out = buffer.Row(y) + clip.left;
    std::memcpy(out, in, static_cast<size_t>(columns) * sizeof(uint32_t));
    std::fill(out + columns, out + width, in[columns - 1]);
  }
  return true;
}

void CImage::DrawPicture() {
  if (!valid) return;
  OffscreenBuffer& buffer = Buffer();
  if (!buffer.exists() || picture.empty()) return;

  uint32_t palette[256];
  for (int i = 0; i < 256; ++i) palette[i] = picture.colours[i] | kOpaque;

  const Clip clip = ClipToBuffer(*this, buffer);
  const int32_t left = clip.left, top = clip.top, right = clip.right, bottom = clip.bottom;
  if (GeometryZoom() < 100 && DrawReduced()) {
    // drawn smoothly
  } else if (sourceWidth > 0 && sourceHeight > 0 && !clip.empty()) {
    std::vector<int32_t> columns(static_cast<size_t>(right - left));
    for (int32_t x = left; x < right; ++x) {
      const int32_t column = SourceIndex(x - destX, destWidth, sourceX, sourceWidth);
      columns[x - left] = std::clamp(column, 0, pictureWidth - 1);
    }
    const bool oneToOne = columns.back() - columns.front() == right - left - 1;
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
      const int32_t n = right - left;
      if (oneToOne && row + 2 < pictureHeight) {
        // The rows to come, asked for while this one is expanded.
        const uint8_t* ahead = picture.Row(row + 2) + columns[0];
        for (int32_t i = 0; i < n; i += 64) __builtin_prefetch(ahead + i);
      }
      if (oneToOne) {
        // One picture pixel per window pixel: consecutive, no column table to read.
        ExpandRow(in + columns[0], n, palette, out);
      } else {
        const int32_t* column = columns.data();
        for (int32_t i = 0; i < n; ++i) out[i] = palette[in[column[i]]];
      }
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
