/*
 * Runs the check command of the tool against a shipped database, a broken one written on the fly
 * and a path that does not exist, comparing exit codes and printed text, then tries the variant
 * option and several malformed command lines. Exit code 64 marks every usage error here.
 */
#include <gtest/gtest.h>

#include "support/map_fixture.h"
#include "support/run_tool.h"

namespace {

// With no newline, find gives npos and substr returns the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(CheckCommand, ReportsOkWithCountsOrTheLoaderError) {
  ToolResult ok = RunTool("check '" MIVO_TEST_DATA "/metro.dab'");
  EXPECT_EQ(ok.exitCode, 0);
  EXPECT_EQ(FirstLine(ok.out), "ok");
  EXPECT_NE(ok.out.find("locations: 4\n"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("nodes: 4\n"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("flows: 4\n"), std::string::npos) << ok.out;

  TempDir dir;
  // The loader is expected to reject this Lines entry and print it verbatim after "Database Error
  // - ".
  std::string broken = dir.Write("broken.DAB", DabText({"<Mivo Version>", "1", "<Name>", "M,x,y",
                                                        "<Lines>", "5000,1,1,1,1,Far", "</Lines>"}));
  ToolResult bad = RunTool("check '" + broken + "'");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.out, "Database Error - 5000,1,1,1,1,Far\n");

  ToolResult missing = RunTool("check '" + dir.File("none.DAB") + "'");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "Failed to open the database\n");
}

TEST(CheckCommand, VariantAndUsage) {
  TempDir dir;
  std::string path = dir.Write("v.DAB", DabText({"<Mivo Version>", "1", "<Name>", "M,x,y", "<Locations>",
                                                 "0,S", "1,0,0,A", "</Locations>", "<Flows>", "Week,S",
                                                 "</Flows>", "<Flows>", "Sunday,S", "</Flows>",
                                                 "<Images>", "m.kzm"}));
  // The prefix "Sun" should pick the Flows section named "Sunday" over "Week".
  EXPECT_NE(RunTool("check '" + path + "' --variant Sun").out.find("variant: Sunday\n"), std::string::npos);
  // Too few arguments, too many, an unknown option and an unknown command each give the usage exit
  // code.
  EXPECT_EQ(RunTool("check").exitCode, 64);
  EXPECT_EQ(RunTool("check a b").exitCode, 64);
  EXPECT_EQ(RunTool("check --bogus x").exitCode, 64);
  EXPECT_EQ(RunTool("nosuchcommand").exitCode, 64);
}

}  // namespace
