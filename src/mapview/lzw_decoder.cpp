#include "mapview/lzw_decoder.h"

#include <cstddef>
#include <cstring>

#include "mapview/picture_format.h"
#include "mapview/sub_block_reader.h"

// Instead of prefix chains, each table entry remembers where its string already stands in
// the bitmap: the string of a new entry is the previous code's string followed by one
// byte, and that is exactly what was written at the previous code's position. Expanding a
// code is then a copy of earlier output (memcpy), never a walk of up to 4096 links, and
// every loop is bounded by the picture's size.
namespace {

struct Place {
  ptrdiff_t row = 0;  // byte offset of the stored row from the bitmap's start
  int32_t column = 0;
};

class PixelWriter {
 public:
  explicit PixelWriter(PictureBitmap* bitmap)
      : bits_(bitmap->bits.get()),
        width_(bitmap->width),
        stride_(bitmap->stride),
        rowsLeft_(bitmap->height) {
    at_.row = static_cast<ptrdiff_t>(bitmap->RowOffset(0));
  }

  Place at() const { return at_; }
  bool complete() const { return rowsLeft_ == 0; }
  uint8_t ByteAt(Place place) const { return bits_[place.row + place.column]; }

  // Stores one pixel; false once the picture is complete.
  bool Put(uint8_t value) {
    bits_[at_.row + at_.column] = value;
    return Advance(1);
  }

  // Copies `length` pixels written earlier, starting at `from`, to the write position;
  // false once the picture is complete (the rest is not stored). `from` lies wholly before
  // the write position, so source and destination never overlap.
  bool Copy(Place from, int32_t length) {
    while (length > 0) {
      int32_t n = length;
      if (n > width_ - from.column) n = width_ - from.column;
      if (n > width_ - at_.column) n = width_ - at_.column;
      std::memcpy(bits_ + at_.row + at_.column, bits_ + from.row + from.column,
                  static_cast<size_t>(n));
      length -= n;
      from.column += n;
      if (from.column == width_) {
        from.column = 0;
        from.row -= stride_;
      }
      if (!Advance(n)) return false;
    }
    return true;
  }

 private:
  // Moves on by n pixels, never past the end of the current row.
  bool Advance(int32_t n) {
    at_.column += n;
    if (at_.column < width_) return true;
    at_.column = 0;
    at_.row -= stride_;  // rows lie bottom-up: the next picture row is one stride lower
    return --rowsLeft_ > 0;
  }

  uint8_t* bits_;
  int32_t width_;
  ptrdiff_t stride_;
  int32_t rowsLeft_;
  Place at_;
};

}  // namespace

int DecodeLzwStream(std::span<const uint8_t> subBlocks, int minCodeSize, PictureBitmap* bitmap) {
  const uint32_t clear = 1u << minCodeSize;
  const uint32_t end = clear + 1;
  // Each entry's place and length, one array per field and the previous code's in plain
  // locals: kept as records, the compiler moved them through the stack in pieces that
  // stalled every code. Entries are written before they are read (codes below `next`),
  // and those below clear + 2 never are.
  ptrdiff_t tableRow[LZW_TABLE_SIZE];
  int32_t tableColumn[LZW_TABLE_SIZE];
  int32_t tableLength[LZW_TABLE_SIZE];

  SubBlockReader stream(subBlocks);
  PixelWriter out(bitmap);
  uint64_t window = 0;  // unread bits, the next code in the low bits
  int windowBits = 0;

  int width = minCodeSize + 1;
  uint32_t limit = 1u << width;
  uint32_t next = clear + 2;
  bool havePrevious = false;  // false at the start and after a clear code
  Place previous;             // where the previous code's string was written
  int32_t previousLength = 0;
  uint8_t previousFirst = 0;  // that string's first byte

  for (;;) {
    if (windowBits < width) {
      for (int byte; windowBits <= 56 && (byte = stream.Next()) >= 0; windowBits += 8)
        window |= static_cast<uint64_t>(byte) << windowBits;
      // The data ended before the end code with pixels still missing.
      if (windowBits < width) return PICTURE_BAD_FORMAT;
    }
    const uint32_t code = static_cast<uint32_t>(window) & ((1u << width) - 1);
    window >>= width;
    windowBits -= width;

    if (code == end) return PICTURE_OK;
    if (code == clear) {
      width = minCodeSize + 1;
      limit = 1u << width;
      next = clear + 2;
      havePrevious = false;
      continue;
    }

    const Place start = out.at();
    int32_t length = 1;
    uint8_t first;
    bool more;
    if (code < clear) {
      if (code > 255) return PICTURE_BAD_FORMAT;  // a root that no pixel byte can hold
      first = static_cast<uint8_t>(code);
      more = out.Put(first);
    } else if (!havePrevious) {
      return PICTURE_BAD_FORMAT;  // a string before any string was defined
    } else if (code < next) {
      const Place from{tableRow[code], tableColumn[code]};
      first = out.ByteAt(from);
      length = tableLength[code];
      more = out.Copy(from, length);
    } else if (code == next) {
      // The string being defined right now: the previous one plus its own first byte.
      first = previousFirst;
      length = previousLength + 1;
      more = out.Copy(previous, previousLength) && out.Put(first);
    } else {
      return PICTURE_BAD_FORMAT;  // a code the table cannot hold yet
    }
    if (!more) return PICTURE_OK;  // every pixel is stored

    // A full table takes no more entries until the next clear code.
    if (havePrevious && next < LZW_TABLE_SIZE) {
      tableRow[next] = previous.row;
      tableColumn[next] = previous.column;
      tableLength[next] = previousLength + 1;
      ++next;
      if (next >= limit && width < kLzwMaxCodeBits) {
        ++width;
        limit <<= 1;
      }
    }
    previous = start;
    previousLength = length;
    previousFirst = first;
    havePrevious = true;
  }
}
