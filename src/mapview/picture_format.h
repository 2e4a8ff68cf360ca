// The map picture file: a single-image LZW picture with the signature "KZM". The constants
// the decoder and the writer share, and the decoder's result codes.
#pragma once

#include <cstddef>
#include <cstdint>

// Results of DecodePicture. PICTURE_OK without a bitmap means the LZW minimum code size was
// missing or out of range; callers treat a missing bitmap as a failure.
inline constexpr int PICTURE_OK = 0;
inline constexpr int PICTURE_OPEN_FAILED = 1;
inline constexpr int PICTURE_BAD_SIGNATURE = 2;
inline constexpr int PICTURE_BAD_FORMAT = 3;
inline constexpr int PICTURE_NO_MEMORY = 4;

inline constexpr uint8_t kPictureSignature[3] = {'K', 'Z', 'M'};
inline constexpr size_t kPictureHeaderBytes = 6;      // signature and version
inline constexpr size_t kScreenDescriptorBytes = 7;   // sizes, flags, background, aspect
inline constexpr size_t kImageDescriptorBytes = 10;   // separator, place, size, flags
inline constexpr size_t kExtensionBlockBytes = 8;     // the one extension allowed, whole
inline constexpr uint8_t kColourTablePresent = 0x80;  // screen flags
inline constexpr uint8_t kLocalColourTable = 0x80;    // image descriptor flags
inline constexpr uint8_t kExtensionIntroducer = 0x21;
inline constexpr uint8_t kImageSeparator = 0x2C;
inline constexpr uint8_t kPictureTrailer = 0x3B;
inline constexpr int kMaxSubBlockBytes = 255;

// LZW: codes grow from minimum code size + 1 bits to kLzwMaxCodeBits.
inline constexpr int LZW_TABLE_SIZE = 4096;
inline constexpr int kLzwMaxCodeBits = 12;
inline constexpr int kMinCodeSizeLow = 2;
inline constexpr int kMinCodeSizeHigh = 11;

// Decoded bitmaps larger than this are refused as PICTURE_NO_MEMORY before anything is
// allocated: a 65535 x 65535 header must not be able to take the machine's memory.
// 512 MiB holds a 23000 x 23000 map.
inline constexpr size_t kMaxPictureBytes = size_t{1} << 29;
