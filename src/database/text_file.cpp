#include "database/text_file.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "database/code_page_1252.h"
#include "platform/large_block.h"
#include "platform/wide_text.h"

namespace {
constexpr int kSectionLineChars = 200;  // section tag lines are read into this many

// The first CR or LF from p on (with kZeroToo, or zero byte), or end. Lines are short:
// one pass comparing 16 bytes at a time beats library searches, each paying its own
// call and set-up per line.
template <bool kZeroToo>
const uint8_t* FindLineEndOr(const uint8_t* p, const uint8_t* end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8(13), lf = _mm_set1_epi8(10);
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
    if constexpr (kZeroToo) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, _mm_setzero_si128()));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask) return p + __builtin_ctz(mask);
  }
#endif
  for (; p < end; ++p)
    if (*p == 13 || *p == 10 || (kZeroToo && *p == 0)) return p;
  return end;
}

const uint8_t* FindLineEnd(const uint8_t* p, const uint8_t* end) {
  return FindLineEndOr<false>(p, end);
}

// FindLineEnd that also tells where the first zero byte before the line end lies
// (*zero = the line end when there is none): a record line is cut there, and finding
// it in the same pass spares a second search of every line.
const uint8_t* FindLineEndAndZero(const uint8_t* p, const uint8_t* end, const uint8_t** zero) {
  const uint8_t* stop = FindLineEndOr<true>(p, end);
  *zero = stop;
  return stop < end && *stop == 0 ? FindLineEnd(stop, end) : stop;
}

// Where the next line starts after a line end at byte `end`: the end and exactly one
// more unit are skipped (files end lines with CR LF); `size` when the file ends first.
uint32_t AfterLineEnd(uint64_t end, uint32_t unitBytes, uint32_t size) {
  const uint64_t after = end + 2 * uint64_t{unitBytes};
  return end >= size || after > size ? size : static_cast<uint32_t>(after);
}

// The first CR or LF at or after a position, for a walk whose positions only grow:
// each 64-byte block is compared once and kept as a bit mask, so a line's end costs a
// bit search instead of a fresh scan from the line's start.
class LineEndFinder {
 public:
  LineEndFinder(const uint8_t* data, uint32_t size) : data_(data), size_(size) {}
  uint32_t From(uint32_t position) {
    if (position >= size_) return size_;
    for (;;) {
      const uint32_t base = position & ~63u;
      if (base != base_) {
        base_ = base;
        mask_ = BlockMask(base);
      }
      const uint64_t ends = mask_ & (~uint64_t{0} << (position - base));
      if (ends) return base + static_cast<uint32_t>(__builtin_ctzll(ends));
      if (size_ - base <= 64) return size_;
      position = base + 64;
    }
  }

 private:
  uint64_t BlockMask(uint32_t base) const {
    const uint8_t* p = data_ + base;
    uint64_t mask = 0;
#if defined(__SSE2__)
    if (size_ - base >= 64) {
      const __m128i cr = _mm_set1_epi8(13), lf = _mm_set1_epi8(10);
      for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const uint64_t bits = static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        mask |= bits << (16 * k);
      }
      return mask;
    }
#endif
    const uint32_t n = size_ - base < 64 ? size_ - base : 64;
    for (uint32_t i = 0; i < n; ++i)
      if (p[i] == 13 || p[i] == 10) mask |= uint64_t{1} << i;
    return mask;
  }

  const uint8_t* data_;
  uint32_t size_;
  uint32_t base_ = UINT32_MAX;
  uint64_t mask_ = 0;
};

}  // namespace

int CTextFile::Open(const char16_t* path, uint32_t limit, uint32_t most) {
  return Open(NativePath(View(path)).c_str(), limit, most);
}

int CTextFile::Open(const char* utf8Path, uint32_t limit, uint32_t most) {
  Close();
  FileBytes bytes;
  if (!ReadFileBytes(utf8Path, limit, &bytes, most)) return 0;
  buffer_ = std::move(bytes);
  size_ = buffer_.size;
  encoding_ = kCodePage1252;
  if (size_ >= 2) {
    unsigned mark = buffer_.data[0] | (buffer_.data[1] << 8);
    if (mark == 0xFEFF) encoding_ = kUtf16LittleEndian;
    if (mark == 0xFFFE) encoding_ = kUtf16BigEndian;
  }
  indexed_ = false;
  tagLines_.clear();
  Rewind();  // callers rewind anyway; this keeps a byte-order mark out of every line
  return 1;
}

int CTextFile::Close() {
  indexed_ = false;
  tagLines_.clear();
  if (!buffer_.data) return 0;
  buffer_ = FileBytes();
  size_ = 0;
  cursor_ = lineStart_ = 0;
  return 1;
}

void CTextFile::Rewind() {
  uint32_t start = encoding_ == kCodePage1252 ? 0 : 2;
  cursor_ = lineStart_ = start;
}

char16_t CTextFile::UnitAt(uint32_t offset) const {
  const uint8_t* p = buffer_.data + offset;
  if (encoding_ == kUtf16LittleEndian) return static_cast<char16_t>(p[0] | (p[1] << 8));
  return static_cast<char16_t>((p[0] << 8) | p[1]);  // big-endian, read byte-swapped
}

uint32_t CTextFile::ScanLine(uint32_t from, uint32_t* next) const {
  const uint8_t* data = buffer_.data;
  if (encoding_ == kCodePage1252) {
    const uint8_t* begin = data + from;
    const uint8_t* end = data + size_;
    const uint32_t span = static_cast<uint32_t>(FindLineEnd(begin, end) - begin);
    *next = AfterLineEnd(uint64_t{from} + span, 1, size_);
    return span;
  }
  // UTF-16: a trailing odd byte is not a unit.
  uint32_t units = (size_ - from) / 2;
  for (uint32_t i = 0; i < units; ++i) {
    char16_t c = UnitAt(from + 2 * i);
    if (c == 13 || c == 10) {
      *next = AfterLineEnd(uint64_t{from} + 2 * uint64_t{i}, 2, size_);
      return i;
    }
  }
  *next = size_;
  return units;
}

int CTextFile::ReadLine(char16_t* dest, int capacity) {
  if (!buffer_.data || cursor_ >= size_) return -1;
  lineStart_ = cursor_;
  uint32_t next;
  uint32_t count = ScanLine(cursor_, &next);
  uint32_t n = 0;
  if (capacity > 0) {
    n = count < static_cast<uint32_t>(capacity - 1) ? count : static_cast<uint32_t>(capacity - 1);
    const uint8_t* p = buffer_.data + cursor_;
    if (encoding_ == kCodePage1252) {
      uint32_t i = 0;
      // Runs of plain ASCII widen eight bytes at a time; other bytes take the table.
      for (; i + 8 <= n; i += 8) {
        uint64_t block;
        std::memcpy(&block, p + i, 8);
        if (block & 0x8080808080808080ull) break;
        for (int k = 0; k < 8; ++k) dest[i + k] = p[i + k];
      }
      for (; i < n; ++i) dest[i] = kCodePage1252ToUnicode.unicode[p[i]];
    } else {
      for (uint32_t i = 0; i < n; ++i) dest[i] = UnitAt(cursor_ + 2 * i);
    }
    dest[n] = 0;
  }
  cursor_ = next;
  return static_cast<int>(n);
}

bool CTextFile::ReadLineInPlace(const uint8_t** start, uint32_t* units, uint32_t* beforeZero) {
  if (!buffer_.data || cursor_ >= size_) return false;
  lineStart_ = cursor_;
  const uint8_t* begin = buffer_.data + cursor_;
  const uint8_t* end = buffer_.data + size_;
  const uint8_t* zero;
  const uint8_t* stop = FindLineEndAndZero(begin, end, &zero);
  *start = begin;
  *units = static_cast<uint32_t>(stop - begin);
  *beforeZero = static_cast<uint32_t>(zero - begin);
  cursor_ = AfterLineEnd(uint64_t{cursor_} + *units, 1, size_);
  return true;
}

int CTextFile::RereadLine(char16_t* dest, int capacity) {
  cursor_ = lineStart_;
  return ReadLine(dest, capacity);
}

int CTextFile::FindSection(const char16_t* tag) {
  Rewind();
  return FindNextSection(tag);
}

bool CTextFile::LineStartsWith(uint32_t start, uint32_t units, const char16_t* tag,
                               size_t tagLength) const {
  // As if the line were read into a 200-character buffer and its start compared.
  if (tagLength > units || tagLength >= kSectionLineChars) return false;
  const uint8_t* p = buffer_.data + start;
  for (size_t i = 0; i < tagLength; ++i) {
    char16_t c = encoding_ == kCodePage1252 ? CodePage1252ToUnicode(p[i])
                                            : UnitAt(start + 2 * static_cast<uint32_t>(i));
    if (c != tag[i]) return false;
  }
  return true;
}

void CTextFile::IndexTagLines() {
  indexed_ = true;
  tagLines_.clear();
  uint32_t start = encoding_ == kCodePage1252 ? 0 : 2;
  lastLineStart_ = start;
  if (encoding_ == kCodePage1252) {
    // As the walk below with ScanLine, over every line of the file at once.
    LineEndFinder ends(buffer_.data, size_);
    while (start < size_) {
      const uint32_t stop = ends.From(start);
      if (stop > start && buffer_.data[start] == '<') tagLines_.push_back(start);
      lastLineStart_ = start;
      start = AfterLineEnd(stop, 1, size_);
    }
    return;
  }
  while (start < size_) {
    uint32_t next;
    uint32_t units = ScanLine(start, &next);
    if (units > 0 && LineStartsWith(start, units, u"<", 1)) tagLines_.push_back(start);
    lastLineStart_ = start;
    start = next;
  }
}

int CTextFile::FindNextSection(const char16_t* tag) {
  size_t tagLength = TextLength(tag);
  if (!buffer_.data) return 0;
  if (cursor_ >= size_) return 0;
  if (tagLength > 0 && tag[0] == u'<') {
    // Every reachable cursor is a line start of the walk from the first line, so the
    // index holds exactly the lines a scan from here could match.
    if (!indexed_) IndexTagLines();
    auto it = std::lower_bound(tagLines_.begin(), tagLines_.end(), cursor_);
    for (; it != tagLines_.end(); ++it) {
      uint32_t next;
      uint32_t units = ScanLine(*it, &next);
      if (LineStartsWith(*it, units, tag, tagLength)) {
        lineStart_ = *it;
        cursor_ = next;
        return 1;
      }
    }
    lineStart_ = lastLineStart_ > cursor_ ? lastLineStart_ : cursor_;
    cursor_ = size_;
    return 0;
  }
  while (cursor_ < size_) {
    lineStart_ = cursor_;
    uint32_t next;
    uint32_t units = ScanLine(cursor_, &next);
    cursor_ = next;
    if (LineStartsWith(lineStart_, units, tag, tagLength)) return 1;
  }
  return 0;
}

bool CTextFile::LineIs(uint32_t start, const char16_t* text) const {
  uint32_t next;
  const uint32_t units = ScanLine(start, &next);
  const size_t length = TextLength(text);
  return units == length && LineStartsWith(start, units, text, length);
}

uint32_t CTextFile::NextTagLineFrom(uint32_t position) {
  if (!buffer_.data) return size_;
  if (!indexed_) IndexTagLines();
  auto it = std::lower_bound(tagLines_.begin(), tagLines_.end(), position);
  return it != tagLines_.end() ? *it : size_;
}

bool CTextFile::SectionsEndBefore(const char16_t* tag, const char16_t* endTag, bool header,
                                  uint32_t position) {
  if (!buffer_.data) return true;
  if (!indexed_) IndexTagLines();
  const size_t tagLength = TextLength(tag);
  bool open = false;
  uint32_t headerLine = size_;  // where the header of the list opened last lies
  // Both kinds of line begin with "<", so the index holds them all.
  for (auto it = tagLines_.begin(); it != tagLines_.end() && *it < position; ++it) {
    uint32_t next;
    if (LineStartsWith(*it, ScanLine(*it, &next), tag, tagLength)) {
      open = true;
      headerLine = header ? next : size_;
    } else if (open && *it != headerLine && LineIs(*it, endTag)) {
      open = false;
    }
  }
  return !open;
}

void CTextFile::Drop(uint32_t from, uint32_t to) {
  if (!buffer_.data || from >= to || to > size_) return;
  DiscardPages(buffer_.block.data(), buffer_.block.size(),
               static_cast<size_t>(buffer_.data - buffer_.block.data()) + from,
               static_cast<size_t>(buffer_.data - buffer_.block.data()) + to);
}
