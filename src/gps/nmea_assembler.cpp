/*
 * Builds sentences one byte at a time: length_ 0 means hunting for "$", and a line feed returns
 * the buffered bytes and resets for the next sentence.
 */
#include "gps/nmea_assembler.h"

std::string_view NmeaAssembler::Feed(uint8_t byte) {
  char c = static_cast<char>(byte);
  if (length_ == 0) {
    if (c == kNmeaSentenceStart) buffer_[length_++] = c;
    return {};
  }
  buffer_[length_++] = c;
  if (c == kNmeaSentenceEnd) {
    size_t complete = length_;
    length_ = 0;
    return std::string_view(buffer_, complete);
  }
  if (length_ == kNmeaSentenceBytes) length_ = 0;  // too long for a sentence: noise
  return {};
}
