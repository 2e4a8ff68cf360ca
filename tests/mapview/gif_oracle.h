// The peer decoder: giflib reading a GIF from memory, for comparisons only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "mapview/picture_bitmap.h"

struct OraclePicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;    // top row first, width bytes per row
  std::vector<uint32_t> colours;  // the global table, 0x00RRGGBB
};

// Decodes the first image of the GIF; false (with giflib's reason in `error`) on failure.
bool DecodeWithGiflib(std::span<const uint8_t> gif, OraclePicture* out, std::string* error);

// The bytes with their first three replaced by `signature`.
std::vector<uint8_t> WithSignature(std::span<const uint8_t> bytes, const char* signature);

// Reads a whole file; empty when it cannot be read.
std::vector<uint8_t> ReadAllBytes(const std::string& path);

// Empty when the decoded bitmap and the oracle agree on size, every pixel and the colour
// table (the bitmap's entries past the oracle's are zero); else the first difference.
std::string CompareWithOracle(const PictureBitmap& ours, const OraclePicture& oracle);
