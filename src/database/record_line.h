// One line of a map database as the loader parses it: split into fields where it lies,
// numbers read straight from its units, and only the texts the model keeps widened to
// UTF-16. It reads exactly as the line copied into the loader's line buffer and split
// with NextField would: cut to the buffer, ended by a zero unit, "," between fields,
// a trailing empty field absent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/wide_text.h"

class RecordLine {
 public:
  struct Field {
    uint32_t begin = 0, end = 0;  // units of the line
    bool empty() const { return begin == end; }
    uint32_t length() const { return end - begin; }
  };

  // The line as code page 1252 bytes or as UTF-16 units, `units` long; it is cut at
  // its first zero unit. The units must stay put while the line is used.
  void SetBytes(const uint8_t* bytes, uint32_t units);
  void SetWide(const char16_t* units, uint32_t count);

  uint32_t length() const { return length_; }
  Field Whole() const { return Field{0, length_}; }
  bool IsComment(char16_t start) const { return length_ > 0 && At(0) == start; }
  bool Equals(std::u16string_view text) const;
  bool StartsWith(std::u16string_view prefix) const;

  // Starts splitting again from the first field.
  void Restart() { next_ = 0; }
  // The next field, as NextField gives it; false once the line is used up. Here, as
  // Int is, because the loader calls both for every number of the file.
  bool Next(Field* field) {
    if (next_ >= length_) return false;
    uint32_t end = bytes_ ? FindUnit(bytes_, next_, length_, kSeparator)
                          : FindUnit(wide_, next_, length_, kSeparator);
    *field = Field{next_, end};
    next_ = end < length_ ? end + 1 : length_;
    return true;
  }
  // How many fields Next would give from the start.
  uint32_t CountFields() const;

  int32_t Int(Field f) const {
    return bytes_ ? ParseInt(bytes_ + f.begin, bytes_ + f.end)
                  : ParseInt(wide_ + f.begin, wide_ + f.end);
  }
  float Float(Field field) const;
  double Double(Field field) const;
  bool HasNonSpace(Field field) const;
  bool Contains(Field field, char16_t c) const;
  // Writes the field as UTF-16 into dest, which must hold field.length() units; no
  // terminating zero.
  void Widen(Field field, char16_t* dest) const;

 private:
  static constexpr char16_t kSeparator = u',';

  // Fields are short: a plain loop beats a library search that must first be called.
  template <typename Unit>
  static uint32_t FindUnit(const Unit* units, uint32_t from, uint32_t to, char16_t c) {
    for (uint32_t i = from; i < to; ++i)
      if (units[i] == c) return i;
    return to;
  }
  char16_t At(uint32_t i) const;

  const uint8_t* bytes_ = nullptr;
  const char16_t* wide_ = nullptr;
  uint32_t length_ = 0;
  uint32_t next_ = 0;
};
