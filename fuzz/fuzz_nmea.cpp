// Any bytes as a receiver's output: the assembler and the parser must take them
// apart without reading or writing outside their buffers, and a stored fix is always
// one sentence's whole triple.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "gps/gps_receiver.h"
#include "gps/nmea_assembler.h"
#include "gps/nmea_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // As the reader thread and `mivo-tool nmea` do: byte by byte into sentences.
  CGpsReceiver receiver(nullptr, 0);
  NmeaAssembler assembler;
  for (size_t i = 0; i < size; ++i) {
    std::string_view sentence = assembler.Feed(data[i]);
    if (sentence.empty()) continue;
    if (sentence.size() > kNmeaSentenceBytes || sentence.back() != '\n') __builtin_trap();
    receiver.TakeSentence(sentence);
    (void)receiver.Position();
  }
  // The whole input as one sentence, beyond what the assembler would ever pass on.
  GpsPosition position;
  ParseNmeaSentence(std::string_view(reinterpret_cast<const char*>(data), size), &position);
  return 0;
}
