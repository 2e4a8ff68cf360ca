/*
 * Table-driven checks of FindRoute on small networks that JourneyMap builds from flow text,
 * followed by single tests of the state a search leaves on the map. A flow line gives a service, a
 * line, a third field, a frequency, then locations alternating with hop times; frequency 0 makes a
 * walk. Each case sets start and end, avoids lines, runs the search with a criterion, then checks
 * the return value, routeValid, the path read back along the route, and its time and changes.
 * Going by the expected results, criterion 0 puts time first and 1 puts changes first; any other
 * value finds nothing.
 */
#include "journey/route_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journey/route_walk.h"
#include "journey_map.h"

namespace {

// One network, one journey and the outcome expected from it.
struct SearchCase {
  const char* name;
  std::vector<std::string> flows;
  // Through-running glue from one service onto another, in the same kind of text.
  std::vector<std::string> glue;
  int from, to;
  int criterion;
  // Line ids, each set avoided after the journey is set.
  std::vector<int> avoided;
  // Expected: the route's locations ("" = no route), its time and changes.
  std::string path;
  // With transfer 100, ChangeAtNamedStationCostsTransfer gives 30 + 100 + 40 = 170 and one change;
  // RideWalkRideIsOneChange gives 30 + 40 + 100 + 50 = 220 and one change, because stepping off a
  // ride onto a walk costs nothing.
  int32_t time, changes;
};

// Transfer time 100 throughout. Lines: 1 Red, 2 Blue, 3 Walk, 4 Green.
// clang-format off
const SearchCase kSearchCases[] = {
    {"FirstFlowCostsNoTransfer", {"10,1,,50,1,30,2"}, {}, 1, 2, 0, {}, "1>2", 30, 0},
    {"ChangeAtNamedStationCostsTransfer",
     {"10,1,,50,1,30,2", "20,2,,50,2,40,3"}, {}, 1, 3, 0, {}, "1>2>3", 170, 1},
    {"WalkingLinkIsNoChange", {"10,1,,50,1,30,2", "30,3,,0,2,40,3"}, {}, 1, 3, 0, {}, "1>2>3", 70, 0},
    // Walking on from one walking link to the next is a change, though with no wait.
    {"WalkingOnIsAChangeWithoutTransfer",
     {"30,3,,0,1,40,2", "31,3,,0,2,40,3"}, {}, 1, 3, 0, {}, "1>2>3", 80, 1},
    {"QuickestStillWalksOnWhenQuicker",
     {"30,3,,0,1,30,2", "31,3,,0,2,30,3", "32,3,,0,3,30,4", "10,1,,50,1,50,5",
      "20,2,,50,5,50,4"}, {}, 1, 4, 0, {}, "1>2>3>4", 90, 2},
    {"FewestChangesRidesRatherThanWalkingOnAndOn",
     {"30,3,,0,1,30,2", "31,3,,0,2,30,3", "32,3,,0,3,30,4", "10,1,,50,1,50,5",
      "20,2,,50,5,50,4"}, {}, 1, 4, 1, {}, "1>5>4", 200, 1},
    {"RideWalkRideIsOneChange",
     {"10,1,,50,1,30,2", "30,3,,0,2,40,3", "20,2,,50,3,50,4"}, {}, 1, 4, 0, {}, "1>2>3>4", 220, 1},
    {"NoChangeAtUnnamedPoint", {"10,1,,50,1,30,20", "20,2,,50,20,40,3"}, {}, 1, 3, 0, {}, "", 0, 0},
    {"NoWalkingChangeAtUnnamedPointEither",
     {"10,1,,50,1,30,20", "30,3,,0,20,40,3"}, {}, 1, 3, 0, {}, "", 0, 0},
    {"UnnamedPointForcesTheLongWay",
     {"10,1,,50,1,30,20", "20,2,,50,20,40,3", "40,4,,50,1,500,3"}, {}, 1, 3, 0, {}, "1>3", 500, 0},
    {"ThroughRunningGlueIsOneLeg",
     {"10,1,,50,1,30,2", "20,1,,50,3,40,4"}, {"10,2,1,,50,10,20,3"}, 1, 4, 0, {}, "1>2>3>4", 80, 0},
    {"QuickestTakesTheChange",
     {"10,1,,50,1,400,3", "20,2,,50,1,50,2", "30,4,,50,2,50,3"}, {}, 1, 3, 0, {}, "1>2>3", 200, 1},
    {"FewestChangesTakesTheSlowDirectRide",
     {"10,1,,50,1,400,3", "20,2,,50,1,50,2", "30,4,,50,2,50,3"}, {}, 1, 3, 1, {}, "1>3", 400, 0},
    {"EqualTimesPreferFewerChanges",
     {"20,2,,50,1,50,2", "30,4,,50,2,50,3", "10,1,,50,1,200,3"}, {}, 1, 3, 0, {}, "1>3", 200, 0},
    {"FewestChangesPrefersQuickerAmongEqualChanges",
     {"10,1,,50,1,300,3", "20,2,,50,1,100,3"}, {}, 1, 3, 1, {}, "1>3", 100, 0},
    {"AvoidedLineIsDetoured",
     {"10,1,,50,1,30,2,30,3", "20,2,,50,1,100,3"}, {}, 1, 3, 0, {1}, "1>3", 100, 0},
    {"EveryLineLeavingStartAvoided", {"10,1,,50,1,30,2", "20,2,,50,1,50,2"}, {}, 1, 2, 0, {1, 2}, "", 0, 0},
    {"EveryLineAvoided", {"10,1,,50,1,30,2"}, {}, 1, 2, 1, {1, 2, 3, 4}, "", 0, 0},
    {"StartEqualsEnd", {"10,1,,50,1,30,2,30,1"}, {}, 1, 1, 0, {}, "", 0, 0},
    {"UnknownCriterionFindsNothing", {"10,1,,50,1,30,2"}, {}, 1, 2, 2, {}, "", 0, 0},
    {"EndNotServed", {"10,1,,50,1,30,2"}, {}, 1, 5, 0, {}, "", 0, 0},
    {"StartOutsideTheStations", {"10,1,,50,1,30,2"}, {}, 100, 2, 0, {}, "", 0, 0},
    {"ZeroTimeCyclesAndSelfLoops",
     {"10,1,,50,1,0,2,0,1,0,2,0,3", "20,2,,50,2,0,2", "30,3,,0,3,0,3,0,3"}, {}, 1, 3, 0, {},
     "1>2>3", 0, 0},
    {"CircularService", {"10,1,,50,1,10,2,10,3,10,1"}, {}, 1, 3, 1, {}, "1>2>3", 20, 0},
    {"ChangeBackOntoTheSameLineCounts",
     {"10,1,,50,1,10,2", "11,1,,50,2,10,3"}, {}, 1, 3, 0, {}, "1>2>3", 120, 1},
    {"GlueWithinAServiceRunsOnFromUnnamedPoint",
     {"10,1,,50,1,10,20", "20,1,,50,21,10,4"}, {"10,20,1,,50,5,20,21"}, 1, 4, 0, {}, "1>20>21>4", 25, 0},
};
// clang-format on

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class Search : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Search, FindsTheOptimumOrNothing) {
  const SearchCase& c = GetParam();
  JourneyMap net(c.flows, c.glue);
  ASSERT_TRUE(net.loaded());
  net.SetJourney(c.from, c.to);
  // Lines are avoided by id once the journey is in place.
  for (int line : c.avoided) net.Avoid(line);
  const int found = FindRoute(net.map(), c.criterion);
  EXPECT_EQ(found, c.path.empty() ? 0 : 1);
  // routeValid must equal the value FindRoute returned.
  EXPECT_EQ(net.map().routeValid, found);
  // Path reads "" when there is no route, as the table expects.
  EXPECT_EQ(net.Path(), c.path);
  if (found) {
    EXPECT_EQ(net.Time(), c.time);
    EXPECT_EQ(net.Changes(), c.changes);
    // The end node's chain is consumed; the start node holds the first flow.
    EXPECT_EQ(net.map().FindNode(net.map().endLocation)->bestFlow, nullptr);
  }
}

// Each instance is named after its case, so case names must stay unique and be made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Search, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A successful search is followed by one with no end location; the second returns 0 and clears
// routeValid, so the earlier route is not kept.
TEST(SearchState, FailedSearchDropsTheEarlierRouteButNoVariantChangesNothing) {
  JourneyMap net({"10,1,,50,1,30,2"});
  net.SetJourney(1, 2);
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  net.map().endLocation = nullptr;
  EXPECT_EQ(FindRoute(net.map(), kQuickestRoute), 0);
  EXPECT_EQ(net.map().routeValid, 0);

  // Without a variant the search returns at once and leaves routeValid alone.
  MapFixture bare(DabText({"<Mivo Version>", "1", "<Name>", "M,x,y", "<Locations>", "0,S",
                           "1,0,0,A", "</Locations>", "<Images>", "m.kzm"}));
  // This map has locations but no flows section, so there is no variant to search.
  ASSERT_TRUE(bare.Load()) << bare.error();
  bare.map().routeValid = 1;
  // Start and end are both set to the only location.
  bare.map().startLocation = bare.map().endLocation = bare.map().firstCategory->firstLocation;
  EXPECT_EQ(FindRoute(bare.map(), kQuickestRoute), 0);
  EXPECT_EQ(bare.map().routeValid, 1);
}

TEST(SearchState, TransferTimeIsTheMapsSetting) {
  JourneyMap net({"10,1,,50,1,30,2", "20,2,,50,2,40,3"});
  net.SetJourney(1, 3);
  net.map().transferTime = 10;
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  // 30 + 10 + 40 = 80, then 30 + 300 + 40 = 370, because each search reads map.transferTime
  // afresh.
  EXPECT_EQ(net.Time(), 80);
  net.map().transferTime = 300;
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  EXPECT_EQ(net.Time(), 370);
}

// Of two equal routes the one found first stays: the sweep order decides, so the
// flow listed first at the start wins.
TEST(SearchState, EqualRoutesKeepTheFirstFound) {
  JourneyMap net({"10,1,,50,1,20,2,20,3", "20,2,,50,1,10,4,30,3"});
  net.SetJourney(1, 3);
  // Both routes take 40: 20 + 20 by way of 2, and 10 + 30 by way of 4.
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  EXPECT_EQ(net.Path(), "1>2>3");
}

// Hop times below zero cannot come from a timetable, but the loader takes them; a
// cycle of them must end the search rather than hang it.
TEST(SearchState, NegativeCycleEndsWithoutARoute) {
  // Going 2 > 3 > 2 costs -30 + 10 = -20 on every round, so times fall without bound.
  JourneyMap net({"10,1,,50,1,10,2,-30,3,10,2", "20,2,,50,3,10,4"});
  net.SetJourney(1, 4);
  EXPECT_EQ(FindRoute(net.map(), kQuickestRoute), 0);
  EXPECT_EQ(net.map().routeValid, 0);
}

TEST(SearchState, HugeTimesSaturateInsteadOfWrapping) {
  // 1 > 2 > 3 on service 10 sums to 4294966000, which is beyond int32. Wrapping would turn that
  // into -1296 and it would beat the direct ride; saturated, it stays large and the direct ride of
  // 5 wins.
  JourneyMap net({"10,1,,50,1,2147483000,2,2147483000,3", "20,2,,50,1,5,3"});
  net.SetJourney(1, 3);
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  EXPECT_EQ(net.Path(), "1>3");
  EXPECT_EQ(net.Time(), 5);
  net.SetJourney(1, 2);
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  // A single hop of 2147483000 fits in int32 and comes back unchanged.
  EXPECT_EQ(net.Time(), 2147483000);
}

}  // namespace
