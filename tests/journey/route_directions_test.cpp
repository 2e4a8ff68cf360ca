/*
 * Checks the route directions writer, mostly against golden text files and expected fragments.
 * Pieces flattens a pane so its breaks and spaces can be compared, and Golden reads the expected
 * text from the test data folder. The summary page is tested on a hand-built three-leg map and on
 * small JourneyMap networks, then a single step page is written inside a page frame that the test
 * opens and closes itself. Minute rounding is checked, as is an empty pane when there is no route.
 * BeginPage and EndPage are also checked on their own.
 */
#include "journey/route_directions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "journey/route_search.h"
#include "journey/route_walk.h"
#include "journey_map.h"
#include "viewer/html_text_pane.h"

namespace {

// The pane's pieces, one per line in brackets (so spaces show), then "end" when the
// page was completed.
std::string Pieces(const HtmlTextPane& pane) {
  std::string text;
  // Each piece is bracketed so leading and trailing spaces stay visible, as in the " 1 " pieces
  // checked further down.
  for (const std::u16string& piece : pane.pieces()) text += "[" + ToUtf8(piece) + "]\n";
  // "end" is added only when EndPage has completed the pane, so an unfinished page never matches a
  // golden file that ends with it.
  if (pane.complete()) text += "end\n";
  return text;
}

std::string Golden(const std::string& name) {
  // Binary mode keeps line endings exactly as stored. A file that cannot be opened gives an empty
  // string, so the comparison fails rather than passing.
  std::ifstream file(std::string(MIVO_TEST_DATA) + "/journey/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Red Central>Museum>Harbour>Docks (northbound, every 3 minutes); Blue
// Harbour>(bend)>North Park>Airport; two Green services Harbour>North Park; a footpath
// North Park>Airport. Quickest: Red, Blue, then the footpath.
std::string ThreeLegMap() {
  return DabText({"<Mivo Version>",
                  "420",
                  "<Name>",
                  "Metro,x,y",
                  "<Locations>",
                  "0,Stations",
                  "1,120,340,Central",
                  "2,180,340,Museum",
                  "3,240,340,Harbour",
                  "4,240,400,North Park",
                  "5,300,400,Airport",
                  "6,240,370",
                  "7,100,100,Docks",
                  "</Locations>",
                  "<Lines>",
                  "1,255,0,0,0,Red Line",
                  "2,0,0,255,0,Blue Line",
                  "3,0,255,0,0,Green Line",
                  "4,0,0,0,0,Footpath",
                  "</Lines>",
                  "<Directions>",
                  "1,Northbound",
                  "</Directions>",
                  "<Flows>",
                  "Weekday,Stations",
                  "10,1,1,30,1,10,2,10,3,20,7",
                  "20,2,,50,3,10,6,10,4,40,5",
                  "30,3,,100,3,25,4",
                  "31,3,,100,3,30,4",
                  "40,4,,0,4,10,5",
                  "</Flows>",
                  "<Images>",
                  "m.kzm"});
}

TEST(Directions, OverviewOfThreeLegsWordForWord) {
  MapFixture fixture(ThreeLegMap());
  ASSERT_TRUE(fixture.Load()) << fixture.error();
  CMap& map = fixture.map();
  Location* stations = map.flowSet->category->firstLocation;
  map.startLocation = FindLocationById(1, stations);
  map.endLocation = FindLocationById(5, stations);
  ASSERT_EQ(FindRoute(map, kQuickestRoute), 1);
  // The step index is made non-zero and the pane left non-empty beforehand, so the test can show
  // that writing the summary puts the step back to 0.
  map.stepIndex = 3;
  HtmlTextPane pane;
  pane.AddText(u"left over from the last page");
  WriteRouteSummary(map, pane);
  EXPECT_EQ(Pieces(pane), Golden("overview_three_legs.golden"));
  EXPECT_EQ(map.stepIndex, 0);

  // Step mode: the pane shows one step, framed by the caller.
  StepForward(map);
  // After two steps forward the index is 2. The framed page must show "Step 2/4" at Harbour and no
  // later step, so exactly one step is written.
  StepForward(map);
  BeginPage(pane);
  WriteRouteStep(map, pane);
  EndPage(pane);
  const std::string page = ToUtf8(pane.Text());
  EXPECT_NE(page.find("Step 2/4 </b></font></center><center><b><font color=blue>Harbour</font>"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("Step 3/4"), std::string::npos);
  EXPECT_EQ(map.stepIndex, 2);
}

TEST(Directions, CircularLegEqualAlternativesAndAWalk) {
  // The first flow runs round 1>2>3>4>1. Two flows of equal time 8 reach 3, from 2 and from 4, and
  // the flow with frequency 0 is a walk.
  JourneyMap net({"10,1,,50,1,4,2,3,3,4,1", "21,4,,50,1,8,3", "20,2,,50,1,8,3", "30,3,,0,1,9,3"});
  net.SetJourney(1, 3);
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  HtmlTextPane pane;
  WriteRouteSummary(net.map(), pane);
  EXPECT_EQ(Pieces(pane), Golden("overview_circular_leg.golden"));
}

TEST(Directions, MinutesRoundUp) {
  struct Case {
    int tenths;
    const char* shown;
    const char* unit;
  };
  // Times are in tenths of a minute and round up: 7 and 10 both show 1, 11 shows 2. Zero stays 0,
  // with the singular "minute".
  const Case kCases[] = {
      {7, " 1 ", "minute"}, {10, " 1 ", "minute"}, {11, " 2 ", "minutes"}, {0, " 0 ", "minute"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.tenths);
    JourneyMap net({"10,1,,50,1," + std::to_string(c.tenths) + ",2"});
    net.SetJourney(1, 2);
    ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
    HtmlTextPane pane;
    WriteRouteSummary(net.map(), pane);
    ASSERT_GT(pane.pieces().size(), 11u);
    EXPECT_EQ(ToUtf8(pane.pieces()[9]), c.shown);
    EXPECT_EQ(ToUtf8(pane.pieces()[11]), c.unit);
  }
  // 2147483647 tenths is 214748364.7 minutes, which rounds up to 214748365 without overflowing.
  EXPECT_EQ(MinutesOf(2147483647), 214748365);
}

TEST(Directions, NothingWithoutARoute) {
  JourneyMap net({"10,1,,50,1,10,2"});
  // With start equal to end FindRoute finds nothing, and then neither writer may add a piece or
  // complete the page.
  net.SetJourney(1, 1);
  EXPECT_EQ(FindRoute(net.map(), kQuickestRoute), 0);
  HtmlTextPane pane;
  WriteRouteSummary(net.map(), pane);
  WriteRouteStep(net.map(), pane);
  EXPECT_TRUE(pane.pieces().empty());
  EXPECT_FALSE(pane.complete());
}

TEST(PageFrame, EmptyPageAndASecondPage) {
  HtmlTextPane pane;
  BeginPage(pane);
  EndPage(pane);
  EXPECT_EQ(Pieces(pane),
            "[<style> body {margin-top: 0px; margin-left: 2px}</style>]\n"
            "[<body topmargin=0 leftmargin=2>]\n[<font size=2>]\n[</font></body>]\nend\n");
  // A second BeginPage on the same pane starts afresh, so the text holds only the second page's
  // pieces.
  BeginPage(pane);
  AddHtml(pane, u"second");
  EXPECT_FALSE(pane.complete());
  EndPage(pane);
  EXPECT_EQ(ToUtf8(pane.Text()),
            "<style> body {margin-top: 0px; margin-left: 2px}</style><body topmargin=0 "
            "leftmargin=2><font size=2>second</font></body>");
}

}  // namespace
