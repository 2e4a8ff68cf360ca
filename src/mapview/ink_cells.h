// InkCounter: how many pixels of a picture row have an "ink" colour, per cell of four
// pixels across. Name placement sums these over the whole picture before the first
// frame, so the count runs 32 pixels at a time where the processor can.
#pragma once

#include <cstdint>

class InkCounter {
 public:
  static constexpr int32_t kCellPixels = 4;

  // `ink[i]` is 1 where colour index i counts as ink, else 0.
  explicit InkCounter(const uint8_t ink[256]);

  // Adds the row's ink pixels to `cells` (one per started cell: (width + 3) / 4).
  void AddRow(const uint8_t* row, int32_t width, uint32_t* cells) const;

 private:
  uint8_t ink_[256];
  // The ink flags as bits: byte h of `low_` holds indices 16h..16h+7, of `high_` the
  // next eight; both 16-byte tables twice over, one copy per 128-bit lane.
  alignas(32) uint8_t low_[32];
  alignas(32) uint8_t high_[32];
  bool vector_ = false;
};
