#include "database/record_line.h"

#include <cstring>

#include "database/code_page_1252.h"
#include "platform/wide_text.h"

namespace {

template <typename Unit>
uint32_t CountUnit(const Unit* units, uint32_t length, char16_t c) {
  uint32_t count = 0;
  for (uint32_t i = 0; i < length; ++i) count += units[i] == c;
  return count;
}

}  // namespace

void RecordLine::SetBytes(const uint8_t* bytes, uint32_t units) {
  bytes_ = bytes;
  wide_ = nullptr;
  const void* zero = std::memchr(bytes, 0, units);
  length_ = zero ? static_cast<uint32_t>(static_cast<const uint8_t*>(zero) - bytes) : units;
  next_ = 0;
}

void RecordLine::SetWide(const char16_t* units, uint32_t count) {
  wide_ = units;
  bytes_ = nullptr;
  length_ = FindUnit(units, 0, count, 0);
  next_ = 0;
}

char16_t RecordLine::At(uint32_t i) const {
  return bytes_ ? CodePage1252ToUnicode(bytes_[i]) : wide_[i];
}

bool RecordLine::Equals(std::u16string_view text) const {
  return length_ == text.size() && StartsWith(text);
}

bool RecordLine::StartsWith(std::u16string_view prefix) const {
  if (prefix.size() > length_) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (At(static_cast<uint32_t>(i)) != prefix[i]) return false;
  return true;
}

uint32_t RecordLine::CountFields() const {
  if (length_ == 0) return 0;
  uint32_t separators =
      bytes_ ? CountUnit(bytes_, length_, kSeparator) : CountUnit(wide_, length_, kSeparator);
  // Every separator ends a field; what follows the last one is a field unless empty.
  return separators + (At(length_ - 1) != kSeparator ? 1 : 0);
}

float RecordLine::Float(Field f) const {
  return bytes_ ? ParseFloat(bytes_ + f.begin, bytes_ + f.end)
                : ParseFloat(wide_ + f.begin, wide_ + f.end);
}

double RecordLine::Double(Field f) const {
  return bytes_ ? ParseDouble(bytes_ + f.begin, bytes_ + f.end)
                : ParseDouble(wide_ + f.begin, wide_ + f.end);
}

bool RecordLine::HasNonSpace(Field f) const {
  for (uint32_t i = f.begin; i < f.end; ++i)
    if (At(i) != u' ') return true;
  return false;
}

bool RecordLine::Contains(Field f, char16_t c) const {
  if (bytes_ && c >= 0x80) {
    for (uint32_t i = f.begin; i < f.end; ++i)
      if (At(i) == c) return true;
    return false;
  }
  return bytes_ ? FindUnit(bytes_, f.begin, f.end, c) < f.end : FindUnit(wide_, f.begin, f.end, c) < f.end;
}

void RecordLine::Widen(Field f, char16_t* dest) const {
  if (!bytes_) {
    std::memcpy(dest, wide_ + f.begin, f.length() * sizeof(char16_t));
    return;
  }
  const uint8_t* p = bytes_ + f.begin;
  for (uint32_t i = 0; i < f.length(); ++i) dest[i] = kCodePage1252ToUnicode.unicode[p[i]];
}
