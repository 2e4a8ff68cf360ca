/*
 * Runs the route, reach and meet commands of the tool against a small timetable written to a
 * temporary folder, and checks their exact output and exit codes. Each test uses a fixture that
 * writes the map and puts its quoted path ahead of the arguments. Times are in tenths of a minute,
 * as the text form shows: 140 reads as 14 minutes, and a frequency of 50 reads as every 5 minutes.
 * The exit codes seen here are 0 for a result, 2 for no route or no meeting place, 3 for an
 * unknown location, 1 when the database cannot be opened, and 64 for bad arguments.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/map_fixture.h"
#include "support/run_tool.h"

namespace {

// Red A>B>C every 5 minutes; Blue C>D; a walk D>E; Green id 7 from A to E, slow.
class RouteCommand : public ::testing::Test {
 protected:
  // Only the Stations category, named in the Flows header, takes part in routing. Museum sits in a
  // second category so the tests can show that such a place is not a known location. Location 6
  // has no name and appears only at the end of the Green flow.
  RouteCommand() {
    path_ = dir_.Write("r.DAB", DabText({"<Mivo Version>",
                                         "420",
                                         "<Name>",
                                         "R,x,y",
                                         "<Locations>",
                                         "0,Stations",
                                         "1,0,0,Alpha",
                                         "2,10,0,Beta",
                                         "3,20,0,Gamma",
                                         "4,30,0,Delta",
                                         "5,40,0,Echo",
                                         "6,50,0",
                                         "</Locations>",
                                         "<Locations>",
                                         "0,Places",
                                         "9,0,0,Museum",
                                         "</Locations>",
                                         "<Lines>",
                                         "1,255,0,0,0,Red",
                                         "2,0,0,255,0,Blue",
                                         "3,0,0,0,0,Walk",
                                         "7,0,255,0,0,Green",
                                         "</Lines>",
                                         "<Flows>",
                                         "Weekday,Stations",
                                         "10,1,,50,1,10,2,10,3",
                                         "20,2,,50,3,10,4",
                                         "30,3,,0,4,10,5",
                                         "40,7,,50,1,900,5,5,6",
                                         "</Flows>",
                                         "<Images>",
                                         "r.kzm"}));
  }
  // The map path is single-quoted so it stays one argument. The arguments are appended as given,
  // so callers quote names such as '#5' themselves.
  ToolResult Route(const std::string& arguments) {
    return RunTool("route '" + path_ + "' " + arguments);
  }

  // The temporary folder that holds r.DAB for the life of the test.
  TempDir dir_;
  std::string path_;
};

TEST_F(RouteCommand, JsonGivesTimeChangesAndFlows) {
  ToolResult r = Route("Alpha '#5' --format json");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(
      r.out,
      "{\"time\":140,\"changes\":1,\"flows\":["
      "{\"from\":1,\"to\":2,\"line\":1,\"serviceIn\":10,\"serviceOut\":10,\"travelTime\":10,"
      "\"frequency\":50},"
      "{\"from\":2,\"to\":3,\"line\":1,\"serviceIn\":10,\"serviceOut\":10,\"travelTime\":10,"
      "\"frequency\":50},"
      "{\"from\":3,\"to\":4,\"line\":2,\"serviceIn\":20,\"serviceOut\":20,\"travelTime\":10,"
      "\"frequency\":50},"
      "{\"from\":4,\"to\":5,\"line\":3,\"serviceIn\":30,\"serviceOut\":30,\"travelTime\":10,"
      "\"frequency\":0}],"
      "\"waits\":{\"expected\":50,\"worst\":100}}\n");
  // Fewest changes takes Green; a transfer time and avoided lines are honoured.
  EXPECT_EQ(Route("Alpha Echo --fewest-changes --format json")
                .out.rfind("{\"time\":900,\"changes\":0,", 0),
            0u);
  EXPECT_EQ(
      Route("Alpha Echo --transfer 10 --format json").out.rfind("{\"time\":50,\"changes\":1,", 0),
      0u);
  // Avoiding Blue and the walk leaves Green as the only way to Echo, since Red stops at Gamma.
  EXPECT_EQ(
      Route("Alpha Echo --avoid 2,3 --format json").out.rfind("{\"time\":900,\"changes\":0,", 0),
      0u);
  // An unnamed point is reachable by its id.
  EXPECT_EQ(Route("Alpha '#6' --format json").exitCode, 0);
}

TEST_F(RouteCommand, HtmlIsTheOverviewPageAndTextReadsIt) {
  ToolResult html = Route("Alpha Echo");
  EXPECT_EQ(html.exitCode, 0);
  // With no --format the output is the HTML page, which starts with its style line.
  EXPECT_EQ(html.out.rfind("<style> body {margin-top: 0px; margin-left: 2px}</style>", 0), 0u)
      << html.out;
  EXPECT_NE(html.out.find(
                "Depart Alpha via the Red towards Gamma for 2 stops. Service runs every 5 minutes"),
            std::string::npos);
  // One line: the page, then its line feed.
  EXPECT_EQ(html.out.substr(html.out.size() - 15), "</font></body>\n");
  EXPECT_EQ(html.out.find('\n'), html.out.size() - 1);

  ToolResult text = Route("Alpha Echo --format text");
  EXPECT_EQ(text.exitCode, 0);
  // The text form shows the JSON time 140 as 14 minutes.
  EXPECT_NE(text.out.find("Time: 14 minutes Changes: 1\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\nArrive at Echo\n"), std::string::npos) << text.out;
}

TEST_F(RouteCommand, NoRouteMessagesAndErrors) {
  struct Case {
    const char* arguments;
    int exitCode;
    const char* out;
  };
  const Case kCases[] = {
      {"Echo Alpha", 2,
       "Sorry, unable to find a route.\nNo line in this timetable leads from Echo to Alpha.\n"},
      {"Echo Alpha --avoid 7", 2,
       "Sorry, unable to find a route.\nNo line in this timetable leads from Echo to Alpha.\n"
       "Warning, some services are disabled.\n"},
      {"Alpha Alpha", 2, "Sorry, unable to find a route.\nStart and End points are the same.\n"},
      {"Alpha Echo --avoid 1,7", 2,
       "Sorry, unable to find a route.\nWarning, some services are disabled.\n"},
      {"Beta Beta --avoid 7", 2,
       "Sorry, unable to find a route.\nStart and End points are the same.\n"
       "Warning, some services are disabled.\n"},
      {"Alpha Museum", 3, "unknown location: Museum\n"},
      {"'#99' Alpha", 3, "unknown location: #99\n"},
      {"Alpha", 64, ""},
      {"Alpha Echo --format xml", 64, ""},
      {"Alpha Echo --transfer ten", 64, ""},
      {"Alpha Echo --avoid 1,,2", 64, ""},
      {"Alpha Echo --avoid 55", 64, ""},
      {"Alpha Echo --bogus", 64, ""},
  };
  for (const Case& c : kCases) {
    ToolResult r = Route(c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments;
    EXPECT_EQ(r.out, c.out) << c.arguments;
  }
  // A map file that does not exist gives exit 1 with its own message, not a usage error.
  ToolResult missing = RunTool("route '" + dir_.File("none.DAB") + "' A B");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "Failed to open the database\n");
}

TEST_F(RouteCommand, BothGivesEachCriterionsRoute) {
  ToolResult r = Route("Alpha Echo --both --format json");
  EXPECT_EQ(r.exitCode, 0);
  const std::string quickest = Route("Alpha Echo --format json").out;
  const std::string fewest = Route("Alpha Echo --fewest-changes --format json").out;
  // --both wraps the two single-criterion JSON objects, each stripped of its trailing line feed,
  // under the quickest and fewestChanges keys.
  EXPECT_EQ(r.out, "{\"quickest\":" + quickest.substr(0, quickest.size() - 1) +
                       ",\"fewestChanges\":" + fewest.substr(0, fewest.size() - 1) + "}\n");
  // Green has one 50 headway, so the expected wait is half of it, 25, and the worst is 50.
  EXPECT_NE(fewest.find("\"waits\":{\"expected\":25,\"worst\":50}"), std::string::npos);

  ToolResult text = Route("Alpha Echo --both");
  EXPECT_EQ(text.exitCode, 0);
  // 19 is the 14 minutes of riding and changing plus the 5-minute expected wait. The range 14 to
  // 24 spans no wait up to the 10-minute worst wait.
  EXPECT_NE(text.out.find("Allow about 19 minutes (14-24) with waiting\n"), std::string::npos)
      << text.out;
  // 90 minutes by Green minus 14 minutes gives the 76 minutes longer.
  EXPECT_NE(text.out.find("Fewest changes: 90 minutes, 0 changes: 76 minutes longer, one change fewer\n"),
            std::string::npos);
  // Without --both the page is exactly the specified one.
  EXPECT_EQ(Route("Alpha Echo").out.find("Allow about"), std::string::npos);

  // --both cannot be combined with html or with --fewest-changes. When there is no route it still
  // exits 2.
  const struct {
    const char* arguments;
    int exitCode;
    const char* out;
  } kCases[] = {
      {"Echo Alpha --both --format json", 2, "Sorry, unable to find a route.\nNo line in this timetable leads from Echo to Alpha.\n"},
      {"Alpha Echo --both --format html", 64, ""},
      {"Alpha Echo --both --fewest-changes", 64, ""},
  };
  for (const auto& c : kCases) {
    ToolResult result = Route(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
    EXPECT_EQ(result.out, c.out) << c.arguments;
  }
}

TEST_F(RouteCommand, ReachListsEveryStationByTime) {
  // Reach lists each station reachable from Alpha, ordered by quickest time. Delta's 130 is 30 of
  // riding plus 100 for the change to Blue.
  ToolResult r = RunTool("reach '" + path_ + "' Alpha --format json");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out,
            "{\"from\":1,\"locations\":["
            "{\"id\":2,\"name\":\"Beta\",\"time\":10,\"changes\":0},"
            "{\"id\":3,\"name\":\"Gamma\",\"time\":20,\"changes\":0},"
            "{\"id\":4,\"name\":\"Delta\",\"time\":130,\"changes\":1},"
            "{\"id\":5,\"name\":\"Echo\",\"time\":140,\"changes\":1}]}\n");
  // Fewest changes rides Green to Echo; avoiding Blue leaves Delta out.
  EXPECT_NE(RunTool("reach '" + path_ + "' Alpha --fewest-changes --format json")
                .out.find("{\"id\":5,\"name\":\"Echo\",\"time\":900,\"changes\":0}]}"),
            std::string::npos);
  EXPECT_EQ(RunTool("reach '" + path_ + "' Alpha --avoid 2 --format json").out.find("Delta"),
            std::string::npos);
  // No flow starts at Echo, so nothing is reachable from it.
  EXPECT_EQ(RunTool("reach '" + path_ + "' '#5' --format json").out,
            "{\"from\":5,\"locations\":[]}\n");
  // The text form begins with the id of the starting point.
  EXPECT_EQ(RunTool("reach '" + path_ + "' Alpha").out.substr(0, 2), "1 ");
  EXPECT_EQ(RunTool("reach '" + path_ + "' Museum").exitCode, 3);
  EXPECT_EQ(RunTool("reach '" + path_ + "'").exitCode, 64);
}

TEST_F(RouteCommand, MeetFindsTheFairestStation) {
  // Each pair prints a station and the time each end needs to reach it. Beta reaches Delta in 10 +
  // 100 + 10 = 120, or 10 + 300 + 10 = 320 with --transfer 300. Meet refuses --avoid and
  // --fewest-changes as bad arguments.
  const struct {
    const char* arguments;
    int exitCode;
    const char* out;
  } kCases[] = {
      {"Alpha Gamma", 0, "{\"location\":3,\"name\":\"Gamma\",\"timeA\":20,\"timeB\":0}\n"},
      {"Echo Alpha", 0, "{\"location\":5,\"name\":\"Echo\",\"timeA\":0,\"timeB\":140}\n"},
      {"Delta Beta", 0, "{\"location\":4,\"name\":\"Delta\",\"timeA\":0,\"timeB\":120}\n"},
      {"Beta Delta --transfer 300", 0,
       "{\"location\":4,\"name\":\"Delta\",\"timeA\":320,\"timeB\":0}\n"},
      {"Alpha Museum", 3, "unknown location: Museum\n"},
      {"Alpha Beta --avoid 1", 64, ""},
      {"Alpha Beta --fewest-changes", 64, ""},
      {"Alpha", 64, ""},
  };
  for (const auto& c : kCases) {
    ToolResult r = RunTool("meet '" + path_ + "' " + c.arguments + " --format json");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments;
    EXPECT_EQ(r.out, c.out) << c.arguments;
  }
  // Two separate Red flows, A to B and C to D, leave no station that both A and C can reach.
  const std::string apart = dir_.Write(
      "apart.DAB", DabText({"<Mivo Version>", "420", "<Name>", "Apart,x,y", "<Locations>",
                            "0,Stations", "1,0,0,A", "2,10,0,B", "3,20,0,C", "4,30,0,D",
                            "</Locations>", "<Lines>", "1,255,0,0,0,Red", "</Lines>", "<Flows>",
                            "Weekday,Stations", "10,1,,50,1,10,2", "20,1,,50,3,10,4", "</Flows>",
                            "<Images>", "a.kzm"}));
  ToolResult none = RunTool("meet '" + apart + "' A C");
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_EQ(none.out, "no meeting place\n");
  ToolResult text = RunTool("meet '" + path_ + "' Alpha Gamma");
  // The text form starts with the station's name on a line of its own.
  EXPECT_EQ(text.out.substr(0, 6), "Gamma\n");
}

}  // namespace
