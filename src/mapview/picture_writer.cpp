/*
 * Builds a whole indexed-colour picture file in memory: it checks the sizes, derives the
 * colour-table size from the colour count and the highest pixel value, writes the headers and
 * padded table, then splits the output of EncodeLzwStream into length-prefixed sub-blocks.
 * Everything goes into a local string that is moved into `out` only at the end, so a rejected call
 * leaves `out` as it was.
 */
#include "mapview/picture_writer.h"

#include "mapview/picture_format.h"

namespace {

void PutLittle16(std::string* out, int32_t value) {
  out->push_back(static_cast<char>(value & 0xFF));
  out->push_back(static_cast<char>((value >> 8) & 0xFF));
}

}  // namespace

bool EncodePicture(const IndexedPixels& pixels, const uint32_t* colours, int colourCount,
                   std::string* out) {
  if (pixels.width < 1 || pixels.width > 65535 || pixels.height < 1 || pixels.height > 65535 ||
      !pixels.top || !colours || colourCount < 1 || colourCount > 256)
    return false;

  // Starts from the last table index and raises it to any larger pixel; the row scan stops once
  // 255 is reached, since the table cannot grow past that.
  int highest = colourCount - 1;
  for (int32_t y = 0; y < pixels.height && highest < 255; ++y) {
    const uint8_t* row = pixels.top + y * pixels.rowStep;
    for (int32_t x = 0; x < pixels.width; ++x)
      if (row[x] > highest) highest = row[x];
  }
  // The table holds 2 << sizeBits entries; codes need at least 2 bits.
  int sizeBits = 0;
  while ((2 << sizeBits) <= highest) ++sizeBits;
  // Example: highest 5 gives sizeBits 2 (2 and 4 are <= 5, 8 is not), so 8 entries and a minimum
  // code size of 3 unless kMinCodeSizeLow is larger.
  const int entries = 2 << sizeBits;
  const int minCodeSize = sizeBits + 1 < kMinCodeSizeLow ? kMinCodeSizeLow : sizeBits + 1;

  std::string file;
  file.reserve(static_cast<size_t>(pixels.width) * pixels.height / 8 + 1024);
  file.append(reinterpret_cast<const char*>(kPictureSignature), sizeof kPictureSignature);
  file.append("87a");
  PutLittle16(&file, pixels.width);
  PutLittle16(&file, pixels.height);
  file.push_back(static_cast<char>(kColourTablePresent | (sizeBits << 4) | sizeBits));
  file.push_back(0);  // background colour index
  file.push_back(0);  // pixel aspect
  for (int i = 0; i < entries; ++i) {
    // Entries past colourCount are black; 0x00RRGGBB goes out as red, green, blue bytes.
    const uint32_t colour = i < colourCount ? colours[i] : 0;
    file.push_back(static_cast<char>((colour >> 16) & 0xFF));
    file.push_back(static_cast<char>((colour >> 8) & 0xFF));
    file.push_back(static_cast<char>(colour & 0xFF));
  }
  file.push_back(static_cast<char>(kImageSeparator));
  PutLittle16(&file, 0);  // left
  PutLittle16(&file, 0);  // top
  PutLittle16(&file, pixels.width);
  PutLittle16(&file, pixels.height);
  file.push_back(0);  // no local table, not interlaced
  file.push_back(static_cast<char>(minCodeSize));

  std::string stream;
  stream.reserve(file.capacity());
  EncodeLzwStream(pixels, minCodeSize, &stream);
  // Each sub-block is a length byte and at most kMaxSubBlockBytes bytes; with 255-byte blocks a
  // 600-byte stream becomes 255, 255 and 90.
  for (size_t pos = 0; pos < stream.size(); pos += kMaxSubBlockBytes) {
    const size_t length =
        stream.size() - pos < kMaxSubBlockBytes ? stream.size() - pos : kMaxSubBlockBytes;
    file.push_back(static_cast<char>(length));
    file.append(stream, pos, length);
  }
  file.push_back(0);
  file.push_back(static_cast<char>(kPictureTrailer));
  *out = std::move(file);
  return true;
}

bool EncodePicture(const PictureBitmap& picture, std::string* out) {
  if (picture.empty()) return false;
  // Rows are read from Row(0) onwards, each next row one stride lower in memory.
  IndexedPixels pixels{picture.Row(0), -static_cast<ptrdiff_t>(picture.stride), picture.width,
                       picture.height};
  return EncodePicture(pixels, picture.colours, picture.colourCount, out);
}
