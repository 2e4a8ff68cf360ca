#include "mapview/lzw_encoder.h"

#include <vector>

#include "mapview/picture_format.h"

namespace {

// LSB-first code packer.
class CodeWriter {
 public:
  explicit CodeWriter(std::string* out) : out_(out) {}
  ~CodeWriter() {
    if (bits_ > 0) out_->push_back(static_cast<char>(window_ & 0xFF));
  }
  void Put(uint32_t code, int width) {
    window_ |= static_cast<uint64_t>(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      out_->push_back(static_cast<char>(window_ & 0xFF));
      window_ >>= 8;
      bits_ -= 8;
    }
  }

 private:
  std::string* out_;
  uint64_t window_ = 0;
  int bits_ = 0;
};

// (prefix code, byte) -> code, open addressing. A clear code starts a new generation
// instead of wiping the slots.
class StringTable {
 public:
  static constexpr uint32_t kSlots = 8192;  // twice the codes: probes stay short

  StringTable() : slots_(kSlots) {}
  void Clear() { ++generation_; }

  // The code of the string, or -1; `slot` receives where it would be added.
  int Find(uint32_t key, uint32_t* slot) const {
    uint32_t i = (key ^ (key >> 11) ^ (key * 0x9E3779B1u >> 19)) & (kSlots - 1);
    while (slots_[i].generation == generation_) {
      if (slots_[i].key == key) return slots_[i].code;
      i = (i + 1) & (kSlots - 1);
    }
    *slot = i;
    return -1;
  }
  void Add(uint32_t slot, uint32_t key, uint16_t code) { slots_[slot] = {key, generation_, code}; }

 private:
  struct Slot {
    uint32_t key = 0;
    uint32_t generation = 0;
    uint16_t code = 0;
  };
  std::vector<Slot> slots_;
  uint32_t generation_ = 1;
};

}  // namespace

void EncodeLzwStream(const IndexedPixels& pixels, int minCodeSize, std::string* out) {
  const uint32_t clear = 1u << minCodeSize;
  const uint32_t end = clear + 1;
  CodeWriter writer(out);
  StringTable table;
  uint32_t next = clear + 2;
  int width = minCodeSize + 1;

  // The decoder learns each entry one code later than it is made here, so a code is sent
  // at the smallest width whose range holds `next`, the entry about to be made.
  auto send = [&](uint32_t code) {
    while (width < kLzwMaxCodeBits && (1u << width) < next) ++width;
    writer.Put(code, width);
  };

  send(clear);
  if (pixels.width <= 0 || pixels.height <= 0) {
    send(end);
    return;
  }
  uint32_t prefix = pixels.top[0];
  bool firstPixel = true;
  for (int32_t y = 0; y < pixels.height; ++y) {
    const uint8_t* row = pixels.top + y * pixels.rowStep;
    for (int32_t x = 0; x < pixels.width; ++x) {
      if (firstPixel) {
        firstPixel = false;
        continue;
      }
      const uint32_t byte = row[x];
      const uint32_t key = (prefix << 8) | byte;
      uint32_t slot = 0;
      const int found = table.Find(key, &slot);
      if (found >= 0) {
        prefix = static_cast<uint32_t>(found);
        continue;
      }
      send(prefix);
      table.Add(slot, key, static_cast<uint16_t>(next));
      ++next;
      if (next == LZW_TABLE_SIZE) {
        send(clear);
        table.Clear();
        next = clear + 2;
        width = minCodeSize + 1;
      }
      prefix = byte;
    }
  }
  send(prefix);
  ++next;  // the decoder makes an entry on reading that last code; the end code follows it
  send(end);
}
