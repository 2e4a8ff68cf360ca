/*
 * Decodes a GIF held in memory with giflib as a reference decoder, and compares a picture decoded
 * elsewhere against the result. giflib pulls its bytes through ReadMemory, which serves them from
 * the span and read position kept in a MemoryInput passed as giflib's user data. DecodeWithGiflib
 * skips extension records up to the first image, then keeps only that image's rows and the global
 * colour table. WithSignature and ReadAllBytes prepare inputs for the comparisons.
 * CompareWithOracle reports the first difference in size, pixel or colour table, or an empty text
 * when the two pictures agree.
 */
#include "gif_oracle.h"

#include <gif_lib.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

struct MemoryInput {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

// Copies at most the bytes left after pos and advances pos by the same count, so near the end it
// returns fewer bytes than wanted, and zero once the span is used up.
int ReadMemory(GifFileType* gif, GifByteType* dest, int wanted) {
  auto* input = static_cast<MemoryInput*>(gif->UserData);
  size_t left = input->bytes.size() - input->pos;
  size_t n = static_cast<size_t>(wanted) < left ? static_cast<size_t>(wanted) : left;
  std::memcpy(dest, input->bytes.data() + input->pos, n);
  input->pos += n;
  return static_cast<int>(n);
}

}  // namespace

// Reads records up to the first image and that image's rows only, so whatever follows it
// (a second file, a comment) plays no part, as in our decoder.
bool DecodeWithGiflib(std::span<const uint8_t> gifBytes, OraclePicture* out, std::string* error) {
  MemoryInput input{gifBytes};
  int code = 0;
  GifFileType* gif = DGifOpen(&input, &ReadMemory, &code);
  if (!gif) {
    *error = GifErrorString(code) ? GifErrorString(code) : "open failed";
    return false;
  }
  bool ok = false;
  // For an extension record, its sub-blocks are read and dropped until ext comes back null. Any
  // record other than an image descriptor, or an image with no global colour table, ends the loop
  // with ok still false.
  for (GifRecordType type; DGifGetRecordType(gif, &type) == GIF_OK;) {
    if (type == EXTENSION_RECORD_TYPE) {
      int extCode;
      GifByteType* ext;
      if (DGifGetExtension(gif, &extCode, &ext) != GIF_OK) break;
      while (ext && DGifGetExtensionNext(gif, &ext) == GIF_OK) {
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK || !gif->SColorMap) break;
    out->width = gif->Image.Width;
    out->height = gif->Image.Height;
    // The pixels are zero-filled and ok is set so the row loop starts. Each DGifGetLine call fills
    // the next row, and the first row that fails stops the loop.
    out->pixels.assign(size_t(out->width) * out->height, 0);
    ok = true;
    for (int y = 0; ok && y < out->height; ++y)
      ok = DGifGetLine(gif, out->pixels.data() + size_t(y) * out->width, out->width) == GIF_OK;
    break;
  }
  if (ok) {
    out->colours.clear();
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      // Packs each entry of the global table as 0x00RRGGBB, in table order.
      out->colours.push_back((uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue);
    }
  } else {
    *error = GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "no image";
  }
  // The file is closed on both paths, after the colours or the error text have been read from it.
  DGifCloseFile(gif, &code);
  return ok;
}

std::vector<uint8_t> WithSignature(std::span<const uint8_t> bytes, const char* signature) {
  std::vector<uint8_t> copy(bytes.begin(), bytes.end());
  // Replaces only the first three bytes, or fewer when the input is shorter; signature must hold
  // that many characters.
  for (size_t i = 0; i < 3 && i < copy.size(); ++i) copy[i] = static_cast<uint8_t>(signature[i]);
  return copy;
}

std::vector<uint8_t> ReadAllBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

std::string CompareWithOracle(const PictureBitmap& ours, const OraclePicture& oracle) {
  if (ours.empty()) return "no picture";
  if (ours.width != oracle.width || ours.height != oracle.height)
    return "size " + std::to_string(ours.width) + "x" + std::to_string(ours.height) + " vs " +
           std::to_string(oracle.width) + "x" + std::to_string(oracle.height);
  for (int y = 0; y < oracle.height; ++y)
    for (int x = 0; x < oracle.width; ++x)
      if (ours.PixelAt(x, y) != oracle.pixels[size_t(y) * oracle.width + x])
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  // All 256 entries of our table are compared, with the oracle's missing entries taken as zero: an
  // oracle with 4 colours requires entries 4 to 255 of ours to be zero.
  for (size_t i = 0; i < 256; ++i) {
    const uint32_t expected = i < oracle.colours.size() ? oracle.colours[i] : 0;
    if (ours.colours[i] != expected) return "colour " + std::to_string(i);
  }
  return "";
}
