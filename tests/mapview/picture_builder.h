// Hand-made map pictures for the decoder tests: the header fields and the LZW codes are
// written as given, so that every check of the decoder can be reached.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Packs codes least significant bit first at the widths a decoder reads them with (the
// width follows the table as it grows; a clear code resets it).
inline std::string PackCodes(int minCodeSize, const std::vector<int>& codes) {
  const int clear = 1 << minCodeSize;
  int width = minCodeSize + 1, next = clear + 2;
  bool havePrevious = false;
  std::string bytes;
  uint64_t window = 0;
  int bits = 0;
  for (int code : codes) {
    window |= static_cast<uint64_t>(code) << bits;
    bits += width;
    for (; bits >= 8; bits -= 8, window >>= 8) bytes.push_back(static_cast<char>(window & 0xFF));
    if (code == clear) {
      width = minCodeSize + 1, next = clear + 2, havePrevious = false;
    } else if (code != clear + 1) {
      if (havePrevious && next < 4096 && ++next >= (1 << width) && width < 12) ++width;
      havePrevious = true;
    }
  }
  if (bits > 0) bytes.push_back(static_cast<char>(window & 0xFF));
  return bytes;
}

// Cuts a code stream into sub-blocks of `blockSize` bytes; `terminate` adds the
// zero-length block.
inline std::string SubBlocks(const std::string& stream, size_t blockSize = 255,
                             bool terminate = true) {
  std::string out;
  for (size_t pos = 0; pos < stream.size(); pos += blockSize) {
    const std::string block = stream.substr(pos, blockSize);
    out.push_back(static_cast<char>(block.size()));
    out += block;
  }
  if (terminate) out.push_back(0);
  return out;
}

struct PictureSetup {
  const char* signature = "KZM";
  uint8_t screenFlags = 0x80 | 1;  // a 4-entry table
  std::string extension;           // bytes between the colour table and the descriptor
  uint16_t width = 2;
  uint16_t height = 2;
  uint8_t descriptorFlags = 0;
  int minCodeSize = 2;  // -1: the file ends before it
  std::string data;     // everything after the minimum code size
};

inline std::string Little16(uint16_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

inline std::string BuildPicture(const PictureSetup& setup) {
  std::string file = std::string(setup.signature, 3) + "89a";
  file += Little16(setup.width) + Little16(setup.height);
  file.push_back(static_cast<char>(setup.screenFlags));
  file += std::string(2, '\0');
  const int entries = 2 << (setup.screenFlags & 7);
  for (int i = 0; i < entries; ++i) {
    // Entry i is (i, 2i, 3i) modulo 256: every entry distinct and recognisable.
    file.push_back(static_cast<char>(i));
    file.push_back(static_cast<char>(2 * i));
    file.push_back(static_cast<char>(3 * i));
  }
  file += setup.extension;
  file.push_back(0x2C);
  file += Little16(0) + Little16(0) + Little16(setup.width) + Little16(setup.height);
  file.push_back(static_cast<char>(setup.descriptorFlags));
  if (setup.minCodeSize >= 0) file.push_back(static_cast<char>(setup.minCodeSize));
  return file + setup.data;
}

inline std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
