// One line of a map database as the loader parses it: split into fields where it lies,
// numbers read straight from its units, and only the texts the model keeps widened to
// UTF-16. It reads exactly as the line copied into the loader's line buffer and split
// with NextField would: cut to the buffer, ended by a zero unit, "," between fields,
// a trailing empty field absent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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
  // The next field, as NextField gives it; false once the line is used up.
  bool Next(Field* field);
  // How many fields Next would give from the start.
  uint32_t CountFields() const;

  int32_t Int(Field field) const;
  float Float(Field field) const;
  double Double(Field field) const;
  bool HasNonSpace(Field field) const;
  bool Contains(Field field, char16_t c) const;
  // Writes the field as UTF-16 into dest, which must hold field.length() units; no
  // terminating zero.
  void Widen(Field field, char16_t* dest) const;

 private:
  char16_t At(uint32_t i) const;

  const uint8_t* bytes_ = nullptr;
  const char16_t* wide_ = nullptr;
  uint32_t length_ = 0;
  uint32_t next_ = 0;
};
