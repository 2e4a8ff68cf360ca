#include "mapview/station_marks.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "mapview/picture_bitmap.h"

namespace {

// The rim round a face, and its antialiased fringe, in picture pixels.
constexpr int32_t kRimWidth = 2;
// How far from the stop its face may start (a thin mark's centre can round onto the rim).
constexpr int32_t kFaceSearch = 2;

bool IsFace(uint32_t colour) {
  const uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  return std::min({r, g, b}) >= 225;
}

}  // namespace

MapRect MeasureStationMark(const PictureBitmap& picture, int32_t x, int32_t y, int32_t half) {
  half = std::max(half, 0);
  const MapRect square{x - half, y - half, x + half + 1, y + half + 1};
  if (picture.empty() || half == 0) return square;
  const int32_t far = half * kMarkReach;
  const MapRect area{x - far, y - far, x + far + 1, y + far + 1};
  // Only the area is searched, clipped to the picture.
  const int32_t left = std::max(area.left, 0), top = std::max(area.top, 0);
  const int32_t right = std::min(area.right, picture.width);
  const int32_t bottom = std::min(area.bottom, picture.height);
  if (left >= right || top >= bottom) return square;
  const int32_t w = right - left, h = bottom - top;
  const auto face = [&](int32_t px, int32_t py) {
    return IsFace(picture.colours[picture.PixelAt(px, py)]);
  };

  // Face pixels near the stop, nearest first: a stop rounded onto its rim may have
  // ground as near as its face.
  std::vector<MapPoint> seeds;
  for (int32_t dy = -kFaceSearch; dy <= kFaceSearch; ++dy)
    for (int32_t dx = -kFaceSearch; dx <= kFaceSearch; ++dx) {
      const int32_t px = x + dx, py = y + dy;
      if (px >= left && px < right && py >= top && py < bottom && face(px, py))
        seeds.push_back({px, py});
    }
  std::stable_sort(seeds.begin(), seeds.end(), [x, y](const MapPoint& a, const MapPoint& b) {
    return (a.x - x) * (a.x - x) + (a.y - y) * (a.y - y) <
           (b.x - x) * (b.x - x) + (b.y - y) * (b.y - y);
  });

  // Four-way fill of the face; diagonal gaps in a one-pixel rim do not let it out.
  std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
  const auto at = [&](int32_t px, int32_t py) -> uint8_t& {
    return seen[static_cast<size_t>(py - top) * w + (px - left)];
  };
  std::vector<MapPoint> stack;
  for (const MapPoint& seed : seeds) {
    if (at(seed.x, seed.y)) continue;  // part of a fill already found open
    at(seed.x, seed.y) = 1;
    stack.assign(1, seed);
    MapRect found{seed.x, seed.y, seed.x + 1, seed.y + 1};
    bool closed = true;
    while (!stack.empty()) {
      const MapPoint p = stack.back();
      stack.pop_back();
      // Reaching the area's edge (or the picture's) means the white is ground.
      if (p.x == area.left || p.x == area.right - 1 || p.y == area.top ||
          p.y == area.bottom - 1 || p.x == 0 || p.y == 0 || p.x == picture.width - 1 ||
          p.y == picture.height - 1)
        closed = false;
      found.left = std::min(found.left, p.x), found.right = std::max(found.right, p.x + 1);
      found.top = std::min(found.top, p.y), found.bottom = std::max(found.bottom, p.y + 1);
      const MapPoint next[4] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
      for (const MapPoint& n : next) {
        if (n.x < left || n.x >= right || n.y < top || n.y >= bottom) continue;
        uint8_t& mark = at(n.x, n.y);
        if (mark || !face(n.x, n.y)) continue;
        mark = 1;
        stack.push_back(n);
      }
    }
    if (closed)
      return {found.left - kRimWidth, found.top - kRimWidth, found.right + kRimWidth,
              found.bottom + kRimWidth};
  }
  return square;
}
