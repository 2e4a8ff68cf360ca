// SubBlockReader: the bytes of a chain of data sub-blocks (a length byte 1 to 255, then
// that many bytes) as one stream. The stream ends at the zero-length block or where the
// memory ends, whichever comes first, even inside a block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class SubBlockReader {
 public:
  explicit SubBlockReader(std::span<const uint8_t> bytes)
      : next_(bytes.data()), blockEnd_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  // The next byte of the stream, or -1 once it has ended (and on every call after).
  int Next() {
    if (next_ == blockEnd_ && !StartBlock()) return -1;
    return *next_++;
  }

 private:
  bool StartBlock() {
    if (ended_ || next_ == end_) return Stop();
    size_t length = *next_++;
    if (length == 0) return Stop();
    size_t available = static_cast<size_t>(end_ - next_);
    blockEnd_ = next_ + (length < available ? length : available);
    return next_ != blockEnd_ || Stop();
  }
  bool Stop() {
    ended_ = true;
    blockEnd_ = next_;
    return false;
  }

  const uint8_t* next_;
  const uint8_t* blockEnd_;
  const uint8_t* end_;
  bool ended_ = false;
};
