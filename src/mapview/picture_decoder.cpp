#include "mapview/picture_decoder.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "mapview/lzw_decoder.h"
#include "platform/bulk_memory.h"
#include "platform/file_io.h"
#include "platform/wide_text.h"

namespace {

uint16_t Little16(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Bytes left from `pos` to the end, 0 when pos is already beyond it.
size_t Left(std::span<const uint8_t> file, size_t pos) {
  return pos < file.size() ? file.size() - pos : 0;
}

}  // namespace

int DecodePictureBytes(std::span<const uint8_t> file, PictureBitmap* out, size_t maxBitmapBytes) {
  out->Reset();
  if (file.size() < kPictureHeaderBytes ||
      std::memcmp(file.data(), kPictureSignature, sizeof kPictureSignature) != 0)
    return PICTURE_BAD_SIGNATURE;
  size_t pos = kPictureHeaderBytes;

  if (Left(file, pos) < kScreenDescriptorBytes) return PICTURE_BAD_FORMAT;
  const uint8_t screenFlags = file[pos + 4];
  if (!(screenFlags & kColourTablePresent)) return PICTURE_BAD_FORMAT;
  pos += kScreenDescriptorBytes;

  const int entries = 2 << (screenFlags & 7);
  if (Left(file, pos) < 3 * static_cast<size_t>(entries)) return PICTURE_BAD_FORMAT;
  PictureBitmap bitmap;
  bitmap.colourCount = entries;
  for (int i = 0; i < entries; ++i, pos += 3)
    bitmap.colours[i] =
        (uint32_t{file[pos]} << 16) | (uint32_t{file[pos + 1]} << 8) | file[pos + 2];

  // One extension block of fixed size may stand before the image descriptor.
  if (Left(file, pos) < 1) return PICTURE_BAD_FORMAT;
  if (file[pos] == kExtensionIntroducer) pos += kExtensionBlockBytes;

  if (Left(file, pos) < kImageDescriptorBytes) return PICTURE_BAD_FORMAT;
  const uint8_t* descriptor = file.data() + pos;
  if (descriptor[0] != kImageSeparator || (descriptor[9] & kLocalColourTable))
    return PICTURE_BAD_FORMAT;
  bitmap.width = Little16(descriptor + 5);
  bitmap.height = Little16(descriptor + 7);
  pos += kImageDescriptorBytes;
  // A picture without pixels cannot be shown or placed.
  if (bitmap.width == 0 || bitmap.height == 0) return PICTURE_BAD_FORMAT;

  // Both sizes are at most 65535, so the product fits 64 bits; check it before asking.
  bitmap.stride = PictureStride(bitmap.width);
  const size_t bytes = static_cast<size_t>(bitmap.stride) * static_cast<size_t>(bitmap.height);
  if (bytes > maxBitmapBytes) return PICTURE_NO_MEMORY;

  if (Left(file, pos) < 1) return PICTURE_OK;
  const int minCodeSize = file[pos++];
  if (minCodeSize < kMinCodeSizeLow || minCodeSize > kMinCodeSizeHigh) return PICTURE_OK;

  // Zero-filled: pixels the stream never reaches are colour 0.
  bitmap.bits.reset(static_cast<uint8_t*>(AllocateBulk(bytes)));
  if (!bitmap.bits) return PICTURE_NO_MEMORY;

  const int result = DecodeLzwStream(file.subspan(pos), minCodeSize, &bitmap);
  if (result == PICTURE_OK) *out = std::move(bitmap);
  return result;
}

int DecodePicture(const char16_t* path, PictureBitmap* out) {
  out->Reset();
  const std::string native = NativePath(View(path));
  FileBytes file;
  if (!ReadFileBytes(native, 0, &file)) {
    // ReadFileBytes refuses empty files too; those are merely too short to be a picture.
    std::error_code error;
    if (std::filesystem::is_regular_file(native, error) &&
        std::filesystem::file_size(native, error) == 0 && !error)
      return PICTURE_BAD_SIGNATURE;
    return PICTURE_OPEN_FAILED;
  }
  return DecodePictureBytes(std::span<const uint8_t>(file.data, file.size), out);
}
