// mivo-tool nmea < BYTES: standard input through the GPS link's assembler and parser,
// exactly as the reader thread takes bytes from a port. After each complete sentence
// it prints the shared position: fix quality, latitude, longitude.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "command.h"
#include "gps/gps_receiver.h"
#include "gps/nmea_assembler.h"
#include "tool_texts.h"

namespace tool {
namespace {

int RunNmea(const Args& args);

}  // namespace

extern const Command kNmeaCommand = {"nmea", "< BYTES", &RunNmea};

namespace {

int RunNmea(const Args& args) {
  if (!args.empty()) return UsageError(kNmeaCommand);
  CGpsReceiver receiver(nullptr, 0);  // never opened: sentences are handed in below
  NmeaAssembler assembler;
  unsigned char block[4096];
  size_t n;
  errno = 0;
  while ((n = std::fread(block, 1, sizeof(block), stdin)) > 0) {
    for (size_t i = 0; i < n; ++i) {
      std::string_view sentence = assembler.Feed(block[i]);
      if (sentence.empty()) continue;
      receiver.TakeSentence(sentence);
      GpsPosition position = receiver.Position();
      std::printf("%d %.7f %.7f\n", position.fixQuality, position.latitude, position.longitude);
    }
  }
  if (std::ferror(stdin)) {  // a folder as input, a device that fails
    PrintLine(std::string(kInputFailed) + std::strerror(errno != 0 ? errno : EIO));
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace
}  // namespace tool
