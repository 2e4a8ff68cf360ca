// Decoding a map picture file into a PictureBitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "mapview/picture_bitmap.h"
#include "mapview/picture_format.h"

// Decodes the bytes of a whole map picture file. Returns a PICTURE_* result; on PICTURE_OK
// `out` holds the picture unless the minimum code size was missing or out of range (then
// `out` is empty). On every other result `out` is empty. `maxBitmapBytes` bounds the
// memory the bitmap may take; a larger picture gives PICTURE_NO_MEMORY.
//
// Beyond the header checks, the code stream is held to these rules:
// - a code stream need not begin with a clear code: its first code must then be a root;
// - a code above the next free one, a string code right after a clear code, or a root code
//   above 255 (minimum code sizes 9 to 11) makes the file PICTURE_BAD_FORMAT;
// - once the string table is full (4096 entries), codes are read at 12 bits and no entry
//   is added until the next clear code;
// - decoding stops with PICTURE_OK as soon as width x height pixels are stored: more pixels
//   are never stored, and whatever follows is not read;
// - an end code ends the picture; pixels not reached stay colour index 0;
// - data that runs out (the zero-length block or the end of the file) before the end code
//   and before the last pixel makes the file PICTURE_BAD_FORMAT: a cut-off map is refused
//   rather than shown with a hole.
int DecodePictureBytes(std::span<const uint8_t> file, PictureBitmap* out,
                       size_t maxBitmapBytes = kMaxPictureBytes);

// Reads the file at `path` (UTF-16) and decodes it as DecodePictureBytes does. A file that
// cannot be opened or read gives PICTURE_OPEN_FAILED.
int DecodePicture(const char16_t* path, PictureBitmap* out);
