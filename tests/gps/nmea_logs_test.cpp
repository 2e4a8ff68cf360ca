// Real receiver recordings through the assembler and the parser, the way the reader
// thread takes bytes from a port: positions checked against values read off the
// logs by hand, and what must hold for every sentence of every log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gps/gps_receiver.h"
#include "gps/nmea_assembler.h"
#include "run_tool.h"

namespace {

const std::string kLogs = MIVO_TEST_DATA "/nmea/";

struct Step {
  std::string sentence;
  GpsPosition after;
};

std::vector<Step> FeedLog(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CGpsReceiver receiver(nullptr, 0);
  NmeaAssembler assembler;
  std::vector<Step> steps;
  for (unsigned char b : bytes) {
    std::string_view sentence = assembler.Feed(b);
    if (sentence.empty()) continue;
    receiver.TakeSentence(sentence);
    steps.push_back({std::string(sentence), receiver.Position()});
  }
  return steps;
}

bool SamePosition(const GpsPosition& a, const GpsPosition& b) {
  // Bitwise: an unchanged fix is the very same values.
  return a.fixQuality == b.fixQuality &&
         std::memcmp(&a.latitude, &b.latitude, sizeof(double)) == 0 &&
         std::memcmp(&a.longitude, &b.longitude, sizeof(double)) == 0;
}

struct HandValue {
  const char* file;
  const char* sentenceStart;  // the first complete sentence beginning so
  int fix;
  double latitude, longitude;
};

// Worked out from the sentences' text: degrees + minutes / 60, hemispheres applied.
const HandValue kHandValues[] = {
    // Empty fix-quality field: fix 0, coordinates stored all the same.
    {"firefly-II.log", "$GPGGA,005947.00,", 0, 37 + 15.6616 / 60, -(121 + 57.6709 / 60)},
    {"firefly-II.log", "$GPRMC,005947.00,", 1, 37 + 15.6616 / 60, -(121 + 57.6709 / 60)},
    {"hemi.log", "$GPGGA,,,,,,0,", 0, 0, 0},
    {"hemi.log", "$GPGGA,194050.00,", 1, 42 + 21.8237733 / 60, -(71 + 1.9411707 / 60)},
    {"humminbird-M37.log", "$INRMC,194101,", 1, 44 + 26.1130 / 60, -(71 + 40.5596 / 60)},
    {"garmin-geko201.log", "$GPGGA,214350,", 8, 40 + 23.8600 / 60, -(3 + 39.1630 / 60)},
    {"ch-4711.log", "$GLGGA,135654.997,", 1, 55 + 43.0328 / 60, 37 + 24.7197 / 60},
    {"skytraq-dgps.log", "$GPGGA,213121.000,", 2, 44 + 4.1295864 / 60, -(121 + 18.8685453 / 60)},
    {"telit-pls83-w.log", "$GAGGA,043539.00,", 1, 43 + 33.190206 / 60, 1 + 27.618380 / 60},
    // "|" bytes inside the fields: the degrees text "|20" reads as 0.
    {"tcp-torture.log", "$GPGGA,|19322|1.00,", 1, 37.0 / 60, -(87 + 4.08478 / 60)},
};

TEST(NmeaLogs, PositionsMatchValuesReadByHand) {
  for (const HandValue& v : kHandValues) {
    SCOPED_TRACE(std::string(v.file) + " " + v.sentenceStart);
    std::vector<Step> steps = FeedLog(kLogs + v.file);
    auto step = std::find_if(steps.begin(), steps.end(), [&](const Step& s) {
      return s.sentence.starts_with(v.sentenceStart);
    });
    ASSERT_NE(step, steps.end());
    EXPECT_EQ(step->after.fixQuality, v.fix);
    EXPECT_NEAR(step->after.latitude, v.latitude, 1e-9);
    EXPECT_NEAR(step->after.longitude, v.longitude, 1e-9);
  }
}

// A warning RMC (status V) and every sentence that is not GGA or RMC leave the fix
// exactly as it was; whatever changes, changes as one whole triple from one sentence.
TEST(NmeaLogs, OnlyPositionSentencesChangeTheFix) {
  int logs = 0, sentences = 0, changes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kLogs)) {
    if (entry.path().extension() != ".log") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++logs;
    GpsPosition before;
    for (const Step& step : FeedLog(entry.path().string())) {
      ++sentences;
      ASSERT_LE(step.sentence.size(), 100u);
      ASSERT_EQ(step.sentence.back(), '\n');
      std::string text = step.sentence.substr(0, step.sentence.find('\0'));
      std::string type = text.size() >= 6 ? text.substr(3, 3) : std::string();
      size_t statusComma = text.find(',', 7);  // ends field 1 of "$xxRMC,"
      bool rmcWarning = type == "RMC" && statusComma != std::string::npos &&
                        statusComma + 1 < text.size() && text[statusComma + 1] == 'V';
      if ((type != "GGA" && type != "RMC") || rmcWarning) {
        EXPECT_TRUE(SamePosition(step.after, before)) << step.sentence;
      } else if (!SamePosition(step.after, before)) {
        ++changes;
        if (type == "RMC") {
          EXPECT_EQ(step.after.fixQuality, 1) << step.sentence;
        }
      }
      before = step.after;
    }
  }
  EXPECT_EQ(logs, 27);
  EXPECT_GT(sentences, 10000);
  EXPECT_GT(changes, 1000);
}

TEST(NmeaLogs, ToolPrintsOneLinePerCompleteSentence) {
  // firefly-II.log: 69 lines holding "$", none over 100 bytes, no binary, no "$" in
  // its comments, so 69 complete sentences.
  ToolResult result = RunTool("nmea", kLogs + "firefly-II.log");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 69);
  EXPECT_TRUE(
      result.output.starts_with("0 37.2610267 -121.9611817\n"
                                "1 37.2610267 -121.9611817\n"))
      << result.output.substr(0, 200);
}

// Binary noise with zero bytes, "$" and line feeds: the tool reads standard input
// as the reader reads a port, sentence for sentence.
TEST(NmeaLogs, ToolMatchesReaderOnBinaryLogs) {
  for (const char* file :
       {"ublox-zed-f9p_hpg1.11.log", "ac12_binary.log", "quectel-l76k-dual.log"}) {
    ToolResult result = RunTool("nmea", kLogs + file);
    EXPECT_EQ(result.exitCode, 0) << file;
    std::string expected;
    for (const Step& step : FeedLog(kLogs + file)) {
      char line[96];
      std::snprintf(line, sizeof(line), "%d %.7f %.7f\n", step.after.fixQuality,
                    step.after.latitude, step.after.longitude);
      expected += line;
    }
    EXPECT_EQ(result.output, expected) << file;
  }
}

}  // namespace
