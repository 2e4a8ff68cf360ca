// ReducedPictures: the map picture made smaller by averaging areas, for the zoom levels
// below one window pixel per picture pixel. Sampling single pixels there breaks 3-pixel
// lines into specks; averaging keeps them continuous and names readable.
//
// Half-size levels (each pixel the mean of 2 x 2 pixels of the level above) are made the
// first time a reduced zoom is drawn, then each zoom's own picture is area-averaged from
// the nearest level at least as large as it. Everything is kept until the picture goes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "mapview/picture_bitmap.h"

// A picture in 0xFFRRGGBB pixels, rows top-down without padding.
struct RgbPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;

  const uint32_t* Row(int32_t y) const { return pixels.data() + static_cast<size_t>(y) * width; }
  uint32_t* Row(int32_t y) { return pixels.data() + static_cast<size_t>(y) * width; }
};

// The next half-size level: each pixel the rounded mean of the 2 x 2 pixels it covers (at
// an odd right or bottom edge, of the 1 or 2 that exist). `source` null = the 8-bit picture.
RgbPicture HalvePicture(const PictureBitmap& picture, const RgbPicture* source);

class ReducedPictures {
 public:
  explicit ReducedPictures(const PictureBitmap& picture) : picture_(picture) {}

  // The picture at `zoom` window pixels per 100 picture pixels (1 to 99): at least picture
  // width x zoom / 100 by height x zoom / 100 (truncated; a half-size level may hold one
  // more column or row). Each pixel is the mean of the picture area it covers. Null when
  // that would be empty or the memory cannot be had.
  const RgbPicture* AtZoom(int32_t zoom);

 private:
  const RgbPicture* Level(int k);  // k >= 1: 1/2^k of the picture's size

  const PictureBitmap& picture_;
  std::vector<std::unique_ptr<RgbPicture>> levels_;  // [k - 1]
  std::map<int32_t, std::unique_ptr<RgbPicture>> zooms_;
};
