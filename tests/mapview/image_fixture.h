// A fake map window and small picture files for the CImage tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mapview/image.h"
#include "mapview/picture_writer.h"
#include "platform/file_io.h"
#include "support/temp_dir.h"

class FakeWindow : public MapWindow {
 public:
  FakeWindow(int32_t width, int32_t height) : width(width), height(height) {}
  void GetClientSize(int32_t* w, int32_t* h) const override {
    *w = width;
    *h = height;
  }
  int32_t PixelScale() const override { return scale; }
  void Present(const OffscreenBuffer& buffer, int32_t w, int32_t h) override {
    ++presents;
    presentedBuffer = &buffer;
    presentedWidth = w;
    presentedHeight = h;
  }

  int32_t width, height;
  int32_t scale = 1;
  int presents = 0;
  const OffscreenBuffer* presentedBuffer = nullptr;
  int32_t presentedWidth = 0, presentedHeight = 0;
};

// Writes a map picture whose pixel (x, y) is pixel(x, y), with colour i = 0x00i0i0i0 style
// entries (index i -> 0x010101 * i), and returns its path.
inline std::u16string WritePicture(const TempDir& dir, const std::string& name, int32_t width,
                                   int32_t height,
                                   const std::function<uint8_t(int32_t, int32_t)>& pixel) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = pixel(x, y);
  std::vector<uint32_t> colours(256);
  for (uint32_t i = 0; i < 256; ++i) colours[i] = 0x010101u * i;
  std::string bytes;
  EncodePicture(IndexedPixels{pixels.data(), width, width, height}, colours.data(), 256, &bytes);
  WriteFileAtomically(dir.File(name), bytes);
  return dir.File16(name);
}
