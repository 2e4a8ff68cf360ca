// Writing a map picture file from 8-bit pixels and a colour table.
#pragma once

#include <cstdint>
#include <string>

#include "mapview/lzw_encoder.h"
#include "mapview/picture_bitmap.h"

// Writes a whole map picture file into `out`: signature, screen descriptor with the colour
// table (`colourCount` entries of 0x00RRGGBB, padded with black to a power of two of at
// least 2), the image descriptor, the minimum code size, the LZW data in sub-blocks of up
// to 255 bytes, the zero-length block and the trailer. The table is enlarged to hold the
// highest pixel value. Returns false, with `out` untouched, when a size is outside
// 1 to 65535, `colourCount` is outside 1 to 256 or `colours` is null.
bool EncodePicture(const IndexedPixels& pixels, const uint32_t* colours, int colourCount,
                   std::string* out);

// The same for a decoded picture, with its own colour table.
bool EncodePicture(const PictureBitmap& picture, std::string* out);
