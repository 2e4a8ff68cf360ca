/*
 * Counts, per cell of four pixels, how many pixels of a palette-indexed row have a colour index
 * marked as ink. The constructor turns the ink table into two bit tables and checks once for AVX2.
 * AddRow lets the vector path take whole 32-pixel blocks and hands the rest, starting on a cell
 * boundary, to the scalar loop.
 */
#include "mapview/ink_cells.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define MIVO_INK_AVX2 1
#endif

namespace {

void AddRowScalar(const uint8_t* ink, const uint8_t* row, int32_t from, int32_t width,
                  uint32_t* cells) {
  // Picks up where the vector loop stopped, a multiple of 32, so x / 4 still lands on the right
  // cell.
  for (int32_t x = from; x < width; ++x) cells[x / InkCounter::kCellPixels] += ink[row[x]];
}

#ifdef MIVO_INK_AVX2
// 32 pixels = 8 cells per step: each index's flag is looked up by its high nibble (which
// table byte) and low nibble (which bit), then four neighbours are summed into a cell.
__attribute__((target("avx2"))) int32_t AddRowAvx2(const uint8_t* low, const uint8_t* high,
                                                  const uint8_t* row, int32_t width,
                                                  uint32_t* cells) {
  const __m256i lowTable = _mm256_load_si256(reinterpret_cast<const __m256i*>(low));
  const __m256i highTable = _mm256_load_si256(reinterpret_cast<const __m256i*>(high));
  const __m256i bits = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64,
                                        -128, 1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32,
                                        64, -128);
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i seven = _mm256_set1_epi8(7);
  const __m256i one8 = _mm256_set1_epi8(1);
  const __m256i one16 = _mm256_set1_epi16(1);
  int32_t x = 0;
  for (; x + 32 <= width; x += 32) {
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
    const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(pixels, 4), nibble);
    const __m256i lo = _mm256_and_si256(pixels, nibble);
    // Low nibbles 8 to 15 read their flag byte from the high table, 0 to 7 from the low one.
    const __m256i upper = _mm256_cmpgt_epi8(lo, seven);
    const __m256i flags = _mm256_blendv_epi8(_mm256_shuffle_epi8(lowTable, hi),
                                             _mm256_shuffle_epi8(highTable, hi), upper);
    // For example, index 0x2B has hi 2 and lo 11, so its flag is bit 3 of byte 2 of high_.
    const __m256i hit = _mm256_and_si256(flags, _mm256_shuffle_epi8(bits, lo));
    const __m256i ones = _mm256_min_epu8(hit, one8);
    // Adjacent 0/1 bytes are summed into 16 bits, then those pairs into 32 bits, giving each
    // cell's four-pixel count in order.
    const __m256i sums = _mm256_madd_epi16(_mm256_maddubs_epi16(ones, one8), one16);
    __m256i* out = reinterpret_cast<__m256i*>(cells + x / InkCounter::kCellPixels);
    _mm256_storeu_si256(out, _mm256_add_epi32(_mm256_loadu_si256(out), sums));
  }
  return x;
}
#endif

}  // namespace

InkCounter::InkCounter(const uint8_t ink[256]) {
  std::memcpy(ink_, ink, sizeof ink_);
  std::memset(low_, 0, sizeof low_);
  std::memset(high_, 0, sizeof high_);
  for (int i = 0; i < 256; ++i) {
    if (!ink[i]) continue;
    uint8_t* table = (i & 8) ? high_ : low_;
    const uint8_t bit = static_cast<uint8_t>(1u << (i & 7));
    table[i >> 4] |= bit;
    // Stored at h and h + 16, because each 128-bit lane of the shuffle reads only its own 16
    // bytes.
    table[16 + (i >> 4)] |= bit;
  }
#ifdef MIVO_INK_AVX2
  // Checked at run time, because the AVX2 function is compiled for that target only.
  vector_ = __builtin_cpu_supports("avx2");
#endif
}

void InkCounter::AddRow(const uint8_t* row, int32_t width, uint32_t* cells) const {
  int32_t done = 0;
#ifdef MIVO_INK_AVX2
  if (vector_) done = AddRowAvx2(low_, high_, row, width, cells);
#endif
  AddRowScalar(ink_, row, done, width, cells);
}
