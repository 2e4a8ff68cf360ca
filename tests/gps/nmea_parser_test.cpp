// The sentence assembler, the GGA/RMC parser and the port names, on bytes alone.
#include "gps/nmea_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gps/gps_port_name.h"
#include "gps/gps_receiver.h"
#include "gps/gpsd_source.h"
#include "gps/nmea_assembler.h"

namespace {

using namespace std::string_literals;

// Tests the byte-level pieces of the GPS link with no port or thread. ParseNmeaSentence and
// ParseNmeaCoordinate turn GGA and RMC text into a fix, and IsWellFormedNmea tells a talking
// receiver from noise. NmeaAssembler cuts a byte stream into sentences from "$" to line feed, and
// CGpsReceiver::TakeSentence keeps the last fix. The port-name helpers split a stored port entry
// and parse gpsd addresses. Most tests run a table of cases through one function, so a new case is
// one more row.
constexpr char kGga[] = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
constexpr char kRmc[] = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
// Worked from the shared sentences: "4807.038" is 48 + 7.038 / 60 = 48.1173, and "01131.000" is 11
// + 31 / 60.
constexpr double kLat = 48.1173;
constexpr double kLon = 11.516666666666667;

// stored is what the parser must return; fix, latitude and longitude are checked only when it is
// true, so ignored cases leave them at their defaults.
struct ParseCase {
  const char* name;
  std::string sentence;
  bool stored;
  int fix = 0;
  double latitude = 0, longitude = 0;
};

// Lets gtest print a failing parameter by its case name rather than as the raw struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, StoresWholeFixOrNothing) {
  const ParseCase& c = GetParam();
  // No case produces these values, so a stored case must replace all three, and an ignored
  // sentence that touched any one shows up as a mismatch.
  GpsPosition position{-7, 1.25, 2.5};  // a stale fix that must survive an ignored sentence
  EXPECT_EQ(ParseNmeaSentence(c.sentence, &position), c.stored);
  if (c.stored) {
    EXPECT_EQ(position.fixQuality, c.fix);
    EXPECT_NEAR(position.latitude, c.latitude, 1e-9);
    EXPECT_NEAR(position.longitude, c.longitude, 1e-9);
  } else {
    // Exact equality, not NEAR: an ignored sentence must leave the stale values bit for bit.
    EXPECT_EQ(position.fixQuality, -7);
    EXPECT_EQ(position.latitude, 1.25);
    EXPECT_EQ(position.longitude, 2.5);
  }
}

// The naming lambda turns each case name into the test's name, so names must be unique and usable
// as test identifiers.
INSTANTIATE_TEST_SUITE_P(
    Sentences, ParseTest,
    testing::Values(
        ParseCase{"Gga", kGga, true, 1, kLat, kLon},
        ParseCase{"GgaSouthWest",
                  "$GPGGA,123519,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,*47\r\n", true, 1,
                  -kLat, -kLon},
        // Each hemisphere field answers only for its own coordinate.
        ParseCase{"HemisphereLettersSwapped", "$GPGGA,123519,4807.038,W,01131.000,S,1,08\r\n", true,
                  1, kLat, kLon},
        ParseCase{"GgaFixQualityRtk", "$GNGGA,1,4807.038,N,01131.000,E,4,12\r\n", true, 4, kLat,
                  kLon},
        ParseCase{"GgaNoFix", "$GPGGA,123519,,,,,0,00,,,M,,M,,\r\n", true, 0, 0, 0},
        ParseCase{"GgaEmptyFixField", "$GPGGA,1,3715.6616,N,12157.6709,W,,11\r\n", true, 0,
                  37.261026666666666, -121.96118166666667},
        ParseCase{"Rmc", kRmc, true, 1, kLat, kLon},
        ParseCase{"RmcWarningIgnored",
                  "$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n",
                  false},
        ParseCase{"RmcEmptyStatusCountsValid", "$GPRMC,1,,4807.038,N,01131.000,E,0\r\n", true, 1,
                  kLat, kLon},
        ParseCase{"AnyTalker", "$INRMC,194101,A,4426.1130,N,07140.5596,W,5.2\n", true, 1,
                  44.435216666666667, -71.675993333333333},
        ParseCase{"GalileoTalker", "$GAGGA,043539.00,4333.190206,N,00127.618380,E,1,01\r\r\n", true,
                  1, 43.553170100000000, 1.460306333333333},
        ParseCase{"OtherTypeIgnored", "$GPGSV,3,1,11,03,03,111,00,04,15,270,00*74\r\n", false},
        ParseCase{"TooShortForAType", "$GPG\r\n", false},
        ParseCase{"EndsAfterField3", "$GPGGA,123519,4807.038,N\r\n", false},
        // The line end is the last field's text, so a sentence cut right after the
        // fix-quality comma still has a field 6.
        ParseCase{"TrailingCommaBeforeLineEnd", "$GPGGA,1,4807.038,N,01131.000,E,\r\n", true, 0,
                  kLat, kLon},
        ParseCase{"TrailingCommaWithoutLineEnd", "$GPGGA,1,4807.038,N,01131.000,E,", false},
        ParseCase{"LatitudeWithoutPoint", "$GPGGA,123519,4807,N,01131.000,E,1,08\r\n", false},
        ParseCase{"LongitudeWithoutPoint", "$GPRMC,1,A,4807.038,N,01131,E,0\r\n", false},
        ParseCase{"OneCharacterBeforePoint", "$GPGGA,1,7.038,N,01131.000,E,1\r\n", false},
        ParseCase{"TwoCharactersBeforePoint", "$GPGGA,1,07.038,N,31.000,E,1\r\n", true, 1, 0.1173,
                  0.51666666666666667},
        // Text before the minutes that is no number reads as 0 degrees.
        ParseCase{"GarbageDegrees", "$GPGGA,1,|2037.|72792,N,08704.08478,W,1,04\n", true, 1,
                  37.0 / 60, -(87 + 4.08478 / 60)},
        // The sentence is C text: a zero byte ends it before the fields it needs.
        ParseCase{"ZeroByteEndsText", "$GPGGA,123519,4807.038,N\0,01131.000,E,1,08\r\n"s, false}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Coordinates are degrees then two minute digits before the point: "12157.6709" gives 121 +
// 57.6709 / 60 = 121.9611816…. Fewer than two characters before the point, or no point at all,
// fails. An empty field succeeds as 0.
TEST(NmeaCoordinate, DegreesAndMinutes) {
  struct {
    const char* field;
    bool ok;
    double degrees;
  } cases[] = {{"4807.038", true, 48.1173},
               {"01131.000", true, 11.516666666666667},
               {"12157.6709", true, 121.96118166666667},
               {"", true, 0.0},
               {"4807", false, 0},
               {".5", false, 0},
               {"0.5", false, 0},
               {"00.0", true, 0.0}};
  for (const auto& c : cases) {
    // The -1 sentinel shows that a successful parse, even of an empty field, writes the result.
    double degrees = -1;
    EXPECT_EQ(ParseNmeaCoordinate(c.field, &degrees), c.ok) << c.field;
    if (c.ok) {
      EXPECT_NEAR(degrees, c.degrees, 1e-12) << c.field;
    }
  }
}

// Feeds one byte at a time as the reader thread does, and copies each completed sentence into the
// vector before the next byte goes in.
std::vector<std::string> Assemble(const std::string& bytes) {
  NmeaAssembler assembler;
  std::vector<std::string> sentences;
  for (unsigned char b : bytes) {
    std::string_view s = assembler.Feed(b);
    if (!s.empty()) sentences.emplace_back(s);
  }
  return sentences;
}

// What counts as a receiver talking, as against noise at a wrong line speed.
TEST(NmeaWellFormed, PrintableTextWithAMatchingChecksum) {
  // A checksum after "*" must be two hex digits equal to the sentence's; "*48" instead of "*47", a
  // single digit or non-hex digits all fail. No checksum passes, as does a "!" start. Bytes
  // outside printable text, a bare "$" or a missing start character fail.
  const struct {
    std::string sentence;
    bool wellFormed;
  } cases[] = {
      {kGga, true},
      {kRmc, true},
      {"$GPGGA,123519,4807.038,N\r\n", true},  // no checksum given
      {"!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26\r\n", true},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48\r\n", false},
      {"$GPGGA,1*4\r\n", false},
      {"$GPGGA,1*ZZ\r\n", false},
      {"$GP\x93\x05GA,1\r\n", false},
      {"$\r\n", false},
      {"GPGGA,123519\r\n", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsWellFormedNmea(c.sentence), c.wellFormed) << c.sentence;
  }
}

TEST(NmeaAssembler, CutsSentencesFromDollarToLineFeed) {
  // Lengths count the "$" and the "\n": 1 + 97 + 1 = 99, 1 + 98 + 1 = 100, 1 + 99 + 1 = 101.
  std::string line99 = "$" + std::string(97, 'A') + "\n";   // 99 bytes
  std::string line100 = "$" + std::string(98, 'B') + "\n";  // 100 bytes: the limit
  std::string line101 = "$" + std::string(99, 'C') + "\n";  // one too many
  struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> expected;
  } cases[] = {
      {"skips bytes before $", "noise\r\n#$GPGGA,1\r\n", {"$GPGGA,1\r\n"}},
      {"$ inside a sentence is a byte of it", "$AB$CD\n", {"$AB$CD\n"}},
      {"line ends kept", "$A\r\r\n$B\n", {"$A\r\r\n", "$B\n"}},
      {"limit", line99 + line100, {line99, line100}},
      // 100 bytes without a line feed are dropped; the search for "$" starts on the
      // 101st byte, so the dropped line's tail is skipped up to the next "$".
      {"over-long dropped", line101 + "$X\n", {"$X\n"}},
      {"over-long with $ after the limit",
       std::string(1, '$') + std::string(99, 'D') + "$Y\n",
       {"$Y\n"}},
      {"binary", "\0\xff$\0\x01\n"s, {"$\0\x01\n"s}},
  };
  for (const auto& c : cases) EXPECT_EQ(Assemble(c.bytes), c.expected) << c.name;
}

// Drop discards the open "$GPGGA,12", so the following "3519\n" belongs to no sentence and is
// skipped; only "$B\n" completes.
TEST(NmeaAssembler, DropForgetsPartialSentence) {
  NmeaAssembler assembler;
  for (char c : std::string("$GPGGA,12")) assembler.Feed(c);
  EXPECT_TRUE(assembler.InSentence());
  assembler.Drop();
  EXPECT_FALSE(assembler.InSentence());
  std::string_view completed;
  for (char c : std::string("3519\n$B\n"))
    if (auto s = assembler.Feed(c); !s.empty()) completed = s;
  EXPECT_EQ(completed, "$B\n");
}

// The GSV is another type and the RMC carries status V, so neither replaces the fix the GGA
// stored.
TEST(GpsReceiver, TakeSentenceKeepsLastFixThroughIgnoredSentences) {
  CGpsReceiver receiver(nullptr, 0);
  receiver.TakeSentence(kGga);
  receiver.TakeSentence("$GPGSV,3,1,11\r\n");
  receiver.TakeSentence("$GPRMC,1,V,1111.000,S,02222.000,W,0\r\n");
  GpsPosition position = receiver.Position();
  EXPECT_EQ(position.fixQuality, 1);
  EXPECT_NEAR(position.latitude, kLat, 1e-9);
  EXPECT_NEAR(position.longitude, kLon, 1e-9);
}

// Per these cases the device ends at a colon followed by a space or by the end of the text; colons
// inside a by-path name or before a gpsd port are kept.
TEST(PortName, CutAtTheColonThatEndsTheDevice) {
  struct {
    const char* stored;
    const char* device;
  } cases[] = {
      {"/dev/ttyUSB0: FT232R USB UART", "/dev/ttyUSB0"},
      {"/dev/ttyUSB0:", "/dev/ttyUSB0"},
      {"/dev/ttyACM0", "/dev/ttyACM0"},
      {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0: u-blox GNSS",
       "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0"},
      {"gpsd://localhost:2947", "gpsd://localhost:2947"},
      {"gpsd://[::1]:2947: local daemon", "gpsd://[::1]:2947"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceOfPortName(c.stored), c.device) << c.stored;
}

// An empty host means localhost and a missing port means 2947. Brackets hold an IPv6 host, and an
// unbracketed "::1" is taken whole as the host. The port must be digits from 1 to 65535. A single
// trailing "/" is allowed, a path is not, and a name without the gpsd scheme fails.
TEST(PortName, GpsdAddresses) {
  struct {
    const char* name;
    bool ok;
    const char* host = "";
    int port = 0;
  } cases[] = {
      {"gpsd://", true, "localhost", 2947},
      {"gpsd://gps.local", true, "gps.local", 2947},
      {"gpsd://127.0.0.1:3000", true, "127.0.0.1", 3000},
      {"gpsd://host:2947/", true, "host", 2947},
      {"gpsd://[::1]:2948", true, "::1", 2948},
      {"gpsd://[::1]", true, "::1", 2947},
      {"gpsd://::1", true, "::1", 2947},
      {"gpsd://:4000", true, "localhost", 4000},
      {"gpsd://host:", false},
      {"gpsd://host:0", false},
      {"gpsd://host:65536", false},
      {"gpsd://host:29x7", false},
      {"gpsd://[::1", false},
      {"gpsd://host/path", false},
      {"/dev/ttyUSB0", false},
  };
  for (const auto& c : cases) {
    std::string host;
    int port = 0;
    // Host and port are compared only on success; after a failure their contents are not checked.
    EXPECT_EQ(ParseGpsdPortName(c.name, &host, &port), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(host, c.host) << c.name;
      EXPECT_EQ(port, c.port) << c.name;
    }
  }
}

}  // namespace
