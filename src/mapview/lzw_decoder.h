// The LZW code stream of a map picture, decoded straight into a bitmap.
#pragma once

#include <cstdint>
#include <span>

#include "mapview/picture_bitmap.h"

// Decodes the data sub-blocks that follow the minimum code size `minCodeSize` (2 to 11)
// into `bitmap`, whose size, stride and zero-filled `bits` are already set. Returns
// PICTURE_OK or PICTURE_BAD_FORMAT under the rules listed at DecodePictureBytes.
// `subBlocks` starts at the first length byte and may run on past the data (trailer,
// further blocks): nothing after the zero-length block is read.
int DecodeLzwStream(std::span<const uint8_t> subBlocks, int minCodeSize, PictureBitmap* bitmap);
