// Any bytes as a map picture: the decoder must decode them or refuse them with a result
// code, never crash or touch memory outside its bitmap. A picture that decodes is written
// again and must read back to the same pixels, which checks the writer on odd pictures.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "mapview/picture_decoder.h"
#include "mapview/picture_writer.h"

namespace {
// Small enough that the fuzzer spends its time in the decoder, not in page faults.
constexpr size_t kFuzzBitmapBytes = size_t{2} << 20;
constexpr int64_t kRewritePixels = int64_t{1} << 18;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PictureBitmap picture;
  const int result =
      DecodePictureBytes(std::span<const uint8_t>(data, size), &picture, kFuzzBitmapBytes);
  if (result < PICTURE_OK || result > PICTURE_NO_MEMORY) std::abort();
  if (result != PICTURE_OK && !picture.empty()) std::abort();
  if (picture.empty() || int64_t{picture.width} * picture.height > kRewritePixels) return 0;

  std::string written;
  if (!EncodePicture(picture, &written)) std::abort();
  PictureBitmap again;
  if (DecodePictureBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(written.data()),
                                                  written.size()),
                         &again) != PICTURE_OK ||
      again.empty() || again.width != picture.width || again.height != picture.height)
    std::abort();
  for (int32_t y = 0; y < picture.height; ++y)
    if (std::memcmp(picture.Row(y), again.Row(y), static_cast<size_t>(picture.width)) != 0)
      std::abort();
  return 0;
}
