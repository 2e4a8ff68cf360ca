// mivo-tool decode and encode, run as a script would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "gif_oracle.h"
#include "image_fixture.h"

namespace {

struct ToolRun {
  int exit;
  std::string out;
  std::string err;
};

// Runs the tool through the shell with `popen`, sending stderr to a file in `dir`. Stdout is read
// until end of file before `pclose`, so a tool that writes a lot cannot block on a full pipe.
// Arguments are pasted in as they are, so callers wrap paths with `Quoted`.
ToolRun Tool(const TempDir& dir, const std::string& arguments) {
  const std::string errFile = dir.File("stderr.txt");
  const std::string command = std::string(MIVO_TOOL_PATH) + " " + arguments + " 2>" + errFile;
  // The exit stays -1 when `popen` fails, so a test sees a failed run rather than a zero exit.
  ToolRun run{-1, "", ""};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  // `WEXITSTATUS` only has meaning after a normal exit; a tool killed by a signal reports -1.
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The stderr file is read after `pclose`, once the tool has finished writing it.
  const std::vector<uint8_t> err = ReadAllBytes(errFile);
  run.err.assign(err.begin(), err.end());
  return run;
}

// Single quotes keep a temporary path with spaces as one shell word.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

TEST(DecodeCommand, PrintsTheSizeAndWritesThePpmTopRowFirst) {
  TempDir dir;
  // 3 x 2: index 10 * y + x + 1, colour 0x010101 * index.
  WritePicture(dir, "p.kzm", 3, 2, [](int32_t x, int32_t y) { return uint8_t(10 * y + x + 1); });
  const ToolRun run =
      Tool(dir, "decode " + Quoted(dir.File("p.kzm")) + " --ppm " + Quoted(dir.File("p.ppm")));
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out, "3x2\n");
  const std::vector<uint8_t> ppm = ReadAllBytes(dir.File("p.ppm"));
  const std::string header = "P6\n3 2\n255\n";
  // 3 x 2 pixels at 3 bytes each give 18 bytes. Row 0 holds indexes 1, 2, 3 and row 1 holds 11,
  // 12, 13; each grey equals its index, so the order shows the top row is written first.
  ASSERT_EQ(ppm.size(), header.size() + 18);
  EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + header.size()), header);
  const std::vector<uint8_t> rgb(ppm.begin() + header.size(), ppm.end());
  EXPECT_EQ(rgb,
            (std::vector<uint8_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 11, 11, 11, 12, 12, 12, 13, 13, 13}));
}

TEST(DecodeCommand, FailuresPrintThePictureObjectsMessage) {
  TempDir dir;
  // The contents are not a picture the tool can decode, whatever the first bytes suggest.
  const std::string bad = dir.Write("bad.kzm", "GIF89a...");
  const struct {
    std::string arguments;
    int exit;
    std::string out;
  } cases[] = {
      {Quoted(bad), 1, bad + " is not a valid image format\n"},
      {Quoted(dir.File("none.kzm")), 1, "Failed to open " + dir.File("none.kzm") + "\n"},
      {"", 64, ""},
      {Quoted(bad) + " --ppm", 64, ""},
      {Quoted(bad) + " --colour", 64, ""},
  };
  // Unreadable or missing inputs exit 1 with the picture object's message on stdout. Usage errors
  // (no file, `--ppm` with no path, an unknown option) exit 64 with empty stdout.
  for (const auto& c : cases) {
    const ToolRun run = Tool(dir, "decode " + c.arguments);
    EXPECT_EQ(run.exit, c.exit) << c.arguments;
    EXPECT_EQ(run.out, c.out) << c.arguments;
  }
}

class EncodeCommand : public ::testing::Test {
 protected:
  // A probe with a missing input tells a build without the encoder apart: its message contains
  // "not available", and only then is the suite skipped.
  void SetUp() override {
    const ToolRun probe =
        Tool(dir_, "encode " + Quoted(dir_.File("none.png")) + " " + Quoted(dir_.File("x.kzm")));
    // Only a build without QtGui lacks the encoder: an optional part, so a skip, said loudly.
    if (probe.out.find("not available") != std::string::npos)
      GTEST_SKIP() << "SKIPPED: this mivo-tool has no picture encoder: " << probe.out;
  }
  TempDir dir_;
};

TEST_F(EncodeCommand, AnIndexedPictureKeepsItsPixelsAndColours) {
  // Through PPM: decode a map picture, encode the PPM, decode again: the same PPM.
  WritePicture(dir_, "a.kzm", 41, 23,
               [](int32_t x, int32_t y) { return uint8_t((x * 3 + y * 5) % 37); });
  ASSERT_EQ(
      Tool(dir_, "decode " + Quoted(dir_.File("a.kzm")) + " --ppm " + Quoted(dir_.File("a.ppm")))
          .exit,
      0);
  const ToolRun run =
      Tool(dir_, "encode " + Quoted(dir_.File("a.ppm")) + " " + Quoted(dir_.File("b.kzm")));
  EXPECT_EQ(run.exit, 0);
  // 3x mod 37 already covers every residue for x from 0 to 40, so all 37 indexes occur.
  EXPECT_EQ(run.out, "41x23 37 colours\n");
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(
      Tool(dir_, "decode " + Quoted(dir_.File("b.kzm")) + " --ppm " + Quoted(dir_.File("b.ppm")))
          .exit,
      0);
  // Byte-identical PPMs show the encoder kept every pixel and every colour of the map picture.
  EXPECT_EQ(ReadAllBytes(dir_.File("a.ppm")), ReadAllBytes(dir_.File("b.ppm")));
}

TEST_F(EncodeCommand, ManyColoursAreReducedAndSaidSo) {
  // 64 x 64 with 4096 distinct colours, as a PPM.
  std::string ppm = "P6\n64 64\n255\n";
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ppm += {char(x * 4), char(y * 4), char((x ^ y) * 4)};
  dir_.Write("many.ppm", ppm);
  const ToolRun run =
      Tool(dir_, "encode " + Quoted(dir_.File("many.ppm")) + " " + Quoted(dir_.File("m.kzm")));
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out, "64x64 256 colours\n");
  // The reduction is reported on stderr while the run still succeeds.
  EXPECT_NE(run.err.find("reduced to 256"), std::string::npos) << run.err;
  // Without `--ppm`, decode only prints the size.
  EXPECT_EQ(Tool(dir_, "decode " + Quoted(dir_.File("m.kzm"))).out, "64x64\n");
}

TEST_F(EncodeCommand, UnreadableInputAndUsage) {
  dir_.Write("junk.png", "not a picture");
  const ToolRun junk =
      Tool(dir_, "encode " + Quoted(dir_.File("junk.png")) + " " + Quoted(dir_.File("j.kzm")));
  EXPECT_EQ(junk.exit, 1);
  EXPECT_EQ(junk.out, "cannot read picture: " + dir_.File("junk.png") + "\n");
  // A single argument is a usage error.
  EXPECT_EQ(Tool(dir_, "encode only-one").exit, 64);
}

}  // namespace
