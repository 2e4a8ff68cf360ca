// The tool never reports success for work it could not deliver: output that cannot be
// written, input that cannot be read, folders that are not there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace {

// Paths built from the build-time maps folder; both files must exist for these tests.
const std::string kMap = MIVO_MAPS_DIR "/lower-manhattan.DAB";
const std::string kPicture = MIVO_MAPS_DIR "/lower-manhattan-overview.KZM";

TEST(ToolFailures, OutputThatCannotBeWrittenExitsOne) {
  struct Case {
    std::string arguments, input;
  } cases[] = {
      {"check '" + kMap + "'", ""},
      {"route '" + kMap + "' 'Fulton St' 'Wall St (4 5)' --format json", ""},
      {"nmea", MIVO_TEST_DATA "/nmea/firefly-II.log"},
      {"maps '" MIVO_MAPS_DIR "'", ""},
      {"decode '" + kPicture + "'", ""},
  };
  for (const Case& c : cases) {
    // Each command must first succeed normally, so the exit 1 below can only come from the output.
    // /dev/full takes the open but fails every write.
    EXPECT_EQ(RunTool(c.arguments, c.input).exitCode, 0) << c.arguments;
    EXPECT_EQ(RunTool(c.arguments + " >/dev/full", c.input).exitCode, 1) << c.arguments;
  }
}

TEST(ToolFailures, APictureToADeviceIsWrittenThereNotReplacingIt) {
  ToolResult full = RunTool("decode '" + kPicture + "' --ppm /dev/full");
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(full.out, "cannot write /dev/full\n");
  struct stat st;
  // The path must still be a character device afterwards, which shows the picture was written into
  // it rather than a file put in its place.
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(RunTool("decode '" + kPicture + "' --ppm /dev/null").exitCode, 0);
}

TEST(ToolFailures, InputThatIsAFolderExitsOne) {
  TempDir dir;
  ToolResult folder = RunTool("nmea", dir.path());
  EXPECT_EQ(folder.exitCode, 1);
  // The text after the colon is the system's message for reading a directory.
  EXPECT_EQ(folder.out, "cannot read the input: Is a directory\n");
}

TEST(ToolFailures, MapsOnAMissingFolderOrAFileSaysSo) {
  TempDir dir;
  const std::string file = dir.Write("plain.txt", "x");
  ToolResult missing = RunTool("maps '" + dir.File("none") + "'");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, dir.File("none") + ": no such folder\n");
  ToolResult plain = RunTool("maps '" + dir.path() + "' '" + file + "'");
  EXPECT_EQ(plain.exitCode, 1);
  EXPECT_EQ(plain.out, file + ": not a folder\n");
}

}  // namespace
