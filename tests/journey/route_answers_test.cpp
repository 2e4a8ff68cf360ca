// Both answers, the waits a plan leaves out, and the lines the pages add for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journey/both_routes.h"
#include "journey/directions_texts.h"
#include "journey/route_directions.h"
#include "journey/route_notes.h"
#include "journey/route_search.h"
#include "journey/route_waits.h"
#include "journey/route_walk.h"
#include "journey_map.h"
#include "platform/wide_text.h"
#include "viewer/html_text_pane.h"

namespace {

// Worked by hand: Red 1>2 every 5 minutes, a walk 2>3, Blue 3>4 every 12 minutes that
// runs through as Green 4>5 (glue, no new boarding), and a slow direct Green 1>5.
const std::vector<std::string> kFlows = {"10,1,,50,1,100,2", "30,3,,0,2,40,3",
                                         "20,2,,120,3,100,4", "40,4,,60,4,50,5",
                                         "50,4,,90,1,600,5"};
const std::vector<std::string> kGlue = {"20,4,4,,60,10,40,4"};

TEST(RouteWaits, EveryBoardingAddsHalfAndWholeItsInterval) {
  JourneyMap net(kFlows, kGlue);
  net.SetJourney(1, 5);
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  // Red 1>2, walk 2>3, Blue 3>4 (glue 4>4 keeps riding), Green 4>5.
  ASSERT_EQ(net.Path(), "1>2>3>4>4>5");
  const RouteWaits waits = RouteWaitsOf(net.map());
  EXPECT_EQ(waits.expected, 50 / 2 + 120 / 2);  // the walk and the glue add nothing
  EXPECT_EQ(waits.worst, 50 + 120);

  // Odd intervals round down for the average.
  JourneyMap odd({"10,1,,75,1,100,2"});
  odd.SetJourney(1, 2);
  ASSERT_EQ(FindRoute(odd.map(), kQuickestRoute), 1);
  EXPECT_EQ(RouteWaitsOf(odd.map()).expected, 37);
  EXPECT_EQ(RouteWaitsOf(odd.map()).worst, 75);

  net.map().routeValid = 0;
  EXPECT_EQ(RouteWaitsOf(net.map()).worst, 0);
}

TEST(BothRoutes, SearchesBothAndLeavesTheShownOne) {
  JourneyMap net(kFlows, kGlue);
  net.SetJourney(1, 5);
  BothRoutes both;
  ASSERT_EQ(FindBothRoutes(net.map(), kFewestChanges, &both), 1);
  EXPECT_EQ(net.Path(), "1>5");  // the shown one stays in the graph
  EXPECT_EQ(both.fewestChanges.time, 600);
  EXPECT_EQ(both.fewestChanges.changes, 0);
  EXPECT_EQ(both.fewestChanges.waits.worst, 90);
  EXPECT_EQ(both.quickest.time, 100 + 40 + 100 + 100 + 10 + 50);
  EXPECT_EQ(both.quickest.changes, 1);
  EXPECT_FALSE(both.Agree());

  net.SetJourney(1, 2);
  ASSERT_EQ(FindBothRoutes(net.map(), kQuickestRoute, &both), 1);
  EXPECT_TRUE(both.Agree());
  net.SetJourney(5, 1);
  EXPECT_EQ(FindBothRoutes(net.map(), kQuickestRoute, &both), 0);
  EXPECT_FALSE(both.quickest.found || both.fewestChanges.found);
}

RouteAnswer Answer(int32_t time, int32_t changes, int32_t expected = 0, int32_t worst = 0) {
  RouteAnswer answer;
  answer.found = 1;
  answer.time = time;
  answer.changes = changes;
  answer.waits = {expected, worst};
  return answer;
}

TEST(RouteNotes, Lines) {
  struct Case {
    RouteAnswer quickest, fewest;
    int shown;
    const char* waits;  // of the shown answer
    const char* other;
  };
  const Case kCases[] = {
      {Answer(510, 1, 60, 120), Answer(580, 0, 30, 60), kQuickestRoute,
       "Allow about 57 minutes (51-63) with waiting",
       "Fewest changes: 58 minutes, 0 changes: 7 minutes longer, one change fewer"},
      {Answer(510, 3, 60, 120), Answer(580, 1, 30, 60), kFewestChanges,
       "Allow about 61 minutes (58-64) with waiting",
       "Quickest: 51 minutes, 3 changes: 7 minutes shorter, 2 changes more"},
      // Apart by less than a shown minute; one change.
      {Answer(501, 2, 0, 0), Answer(505, 1, 5, 10), kQuickestRoute, "",
       "Fewest changes: 51 minutes, 1 change: no longer, one change fewer"},
      {Answer(400, 1, 5, 10), Answer(400, 1, 5, 10), kQuickestRoute,
       "Allow about 41 minutes (40-41) with waiting",
       "This is also the route with the fewest changes."},
      {Answer(400, 1), Answer(400, 1), kFewestChanges, "", "This is also the quickest route."},
      {Answer(5, 0, 2, 4), Answer(5, 0, 2, 4), kQuickestRoute,
       "Allow about 1 minute (1-1) with waiting", "This is also the route with the fewest changes."},
  };
  for (const Case& c : kCases) {
    BothRoutes both{c.quickest, c.fewest};
    const RouteAnswer& shown = c.shown == kQuickestRoute ? c.quickest : c.fewest;
    EXPECT_EQ(ToUtf8(WaitsLine(shown)), c.waits) << c.other;
    EXPECT_EQ(ToUtf8(OtherAnswerLine(both, c.shown)), c.other);
  }
}

// The notes come after the page's own words, which stay as they are.
TEST(RouteNotes, FollowTheSpecifiedWords) {
  JourneyMap net(kFlows, kGlue);
  net.SetJourney(1, 5);
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  HtmlTextPane plain, noted;
  WriteRouteSummary(net.map(), plain);
  WriteNotedRouteSummary(net.map(), noted);
  const std::string kWaits = "Allow about 49 minutes (40-57) with waiting";
  const std::string kOther = "Fewest changes: 60 minutes, 0 changes: 20 minutes longer, one change fewer";
  const std::string text = ToUtf8(noted.Text());
  // Taking the notes out leaves the page exactly as specified.
  std::string stripped = text;
  for (const std::string& note : {kWaits, kOther}) {
    const std::string piece = ToUtf8(directions::kNoteOpen) + note + ToUtf8(directions::kNoteClose);
    const size_t at = stripped.find(piece);
    ASSERT_NE(at, std::string::npos) << text;
    stripped.erase(at, piece.size());
  }
  EXPECT_EQ(stripped, ToUtf8(plain.Text()));
  EXPECT_GT(text.find(kWaits), text.find("Arrive at"));

  // Shown the other way round, the page speaks of the quickest.
  ASSERT_EQ(FindRoute(net.map(), kFewestChanges), 1);
  HtmlTextPane fewest;
  WriteNotedRouteSummary(net.map(), fewest);
  EXPECT_NE(ToUtf8(fewest.Text()).find("Quickest: 40 minutes, 1 change: 20 minutes shorter, one change more"),
            std::string::npos);
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);

  // Step pages: the boarding's own wait, none on the walk or at the arrival.
  std::vector<std::string> notes;
  ResetStep(net.map());
  for (;;) {
    HtmlTextPane step;
    WriteStepNotes(net.map(), step);
    notes.push_back(ToUtf8(step.Text()));
    if (CurrentStepNode(net.map()) == RouteEndNode(net.map())) break;
    StepForward(net.map());
  }
  ASSERT_EQ(notes.size(), 6u);
  EXPECT_NE(notes[0].find("Allow about 13 minutes (10-15) with waiting"), std::string::npos);
  EXPECT_EQ(notes[1], "");  // the walk
  EXPECT_NE(notes[2].find("Allow about 22 minutes (16-28) with waiting"), std::string::npos);
  EXPECT_EQ(notes[3] + notes[4] + notes[5], "");  // riding on, the last hop, the arrival
}

}  // namespace
