// Windows code page 1252, the 8-bit encoding of database files without a byte-order
// mark.
#pragma once

#include <cstdint>

inline constexpr char16_t kCodePage1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The character a code page 1252 byte stands for. Bytes 0x80-0x9F map to the
// characters the code page assigns them; the five it leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to themselves, as every other byte does.
constexpr char16_t CodePage1252ToUnicode(uint8_t byte) {
  return (byte >= 0x80 && byte <= 0x9F) ? kCodePage1252High[byte - 0x80] : char16_t{byte};
}

// The whole code page as a table, for converting long runs of bytes.
struct CodePage1252Table {
  char16_t unicode[256];
  constexpr CodePage1252Table() : unicode() {
    for (int byte = 0; byte < 256; ++byte)
      unicode[byte] = CodePage1252ToUnicode(static_cast<uint8_t>(byte));
  }
};
inline constexpr CodePage1252Table kCodePage1252ToUnicode;
