// Cuts a receiver's byte stream into NMEA sentences, byte by byte, in a fixed
// buffer: everything before a "$" is skipped; a sentence runs from the "$" to the
// next line feed; one that reaches kNmeaSentenceBytes without a line feed is dropped
// and the search for "$" starts again. Bytes are never interpreted otherwise, so
// a "$" inside a sentence is just a byte of it.
#pragma once

#include <cstdint>
#include <string_view>

#include "gps/nmea_format.h"

class NmeaAssembler {
 public:
  // Takes the next byte. Returns the sentence this byte completed ("$" through the
  // line feed, line end included), else an empty view. The view points into the
  // assembler and is valid until the next call.
  std::string_view Feed(uint8_t byte);
  // Forgets a partial sentence: the port went quiet or the reader is stopping.
  void Drop() { length_ = 0; }
  bool InSentence() const { return length_ > 0; }

 private:
  char buffer_[kNmeaSentenceBytes];
  size_t length_ = 0;
};
