// The reach map and the meeting place against the textbook Dijkstra, one pair at a
// time, on random networks and on the shipped maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <string>
#include <vector>

#include "database/map.h"
#include "journey/meeting_place.h"
#include "journey/reach_map.h"
#include "journey/route_search.h"
#include "support/flow_dijkstra.h"
#include "support/map_fixture.h"
#include "support/map_paths.h"
#include "support/random_network.h"

namespace {

// The named locations of the variant's category that have a node, with it.
std::vector<std::pair<Location*, const FlowNode*>> NamedWithNodes(const CMap& map) {
  std::vector<std::pair<Location*, const FlowNode*>> places;
  // Locations are taken in list order, and those without a name or without a node are skipped.
  // That order decides what CheckMap's picks and LeaveTheRouteAlone's front and back refer to.
  for (Location* l = map.flowSet->category->firstLocation; l; l = l->next)
    if (l->name)
      if (const FlowNode* node = map.FindNode(l)) places.emplace_back(l, node);
  return places;
}

// The expected reach list solves the oracle from the start to every other named place, keeps only
// those it finds, and sorts them. ReachFrom must return the same places in the same order with the
// same times and changes.
void CheckReach(CMap& map, FlowDijkstra& oracle, Location* from, int criterion) {
  SCOPED_TRACE("reach from " + std::to_string(from->id) + " criterion " + std::to_string(criterion));
  std::vector<ReachedPlace> places;
  ASSERT_TRUE(ReachFrom(map, from, criterion, &places));
  std::vector<ReachedPlace> expected;
  for (auto [location, node] : NamedWithNodes(map)) {
    if (location == from) continue;
    FlowDijkstra::Result r = oracle.Solve(map.FindNode(from), node, criterion, map.transferTime);
    if (r.found)
      expected.push_back({location, static_cast<int32_t>(r.time), static_cast<int32_t>(r.changes)});
  }
  // Sorting is by time, then changes, then location id. For example, two places at time 50 with 1
  // change come out with id 7 before id 9.
  std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    if (a.time != b.time) return a.time < b.time;
    if (a.changes != b.changes) return a.changes < b.changes;
    return a.location->id < b.location->id;
  });
  ASSERT_EQ(places.size(), expected.size());
  for (size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(places[i].location, expected[i].location) << i;
    EXPECT_EQ(places[i].time, expected[i].time) << i;
    EXPECT_EQ(places[i].changes, expected[i].changes) << i;
  }
}

// The expected meeting place minimises the longer of the two quickest times, then their sum, then
// the location id. For example, (30, 50) gives longer 50 and sum 80, and it loses to (45, 45),
// whose longer is 45, despite its sum of 90.
void CheckMeeting(CMap& map, FlowDijkstra& oracle, Location* a, Location* b) {
  SCOPED_TRACE("meet " + std::to_string(a->id) + " and " + std::to_string(b->id));
  bool found = false;
  MeetingPlace expected;
  for (auto [location, node] : NamedWithNodes(map)) {
    auto timeFrom = [&](Location* origin) -> int64_t {
      // A place that is the origin itself counts as 0 without asking the oracle.
      if (origin == location) return 0;
      FlowDijkstra::Result r =
          oracle.Solve(map.FindNode(origin), node, kQuickestRoute, map.transferTime);
      // A return of -1 marks the place as unreachable from that origin, and such places are
      // skipped.
      return r.found ? r.time : -1;
    };
    const int64_t ta = timeFrom(a), tb = timeFrom(b);
    if (ta < 0 || tb < 0) continue;
    const int64_t longer = std::max(ta, tb), sum = ta + tb;
    if (found) {
      const int64_t bestLonger = std::max(expected.timeA, expected.timeB);
      // The sum is taken in 64 bits, so two large 32-bit times cannot overflow.
      const int64_t bestSum = int64_t{expected.timeA} + expected.timeB;
      // Only a strictly smaller key replaces the current choice, so on a full tie the place met
      // first is kept.
      if (std::make_tuple(longer, sum, location->id) >=
          std::make_tuple(bestLonger, bestSum, expected.location->id))
        continue;
    }
    found = true;
    expected = {location, static_cast<int32_t>(ta), static_cast<int32_t>(tb)};
  }
  MeetingPlace place;
  ASSERT_EQ(FindMeetingPlace(map, a, b, &place), found);
  if (!found) return;
  EXPECT_EQ(place.location, expected.location);
  EXPECT_EQ(place.timeA, expected.timeA);
  EXPECT_EQ(place.timeB, expected.timeB);
}

// One oracle serves the whole map, and the seed makes the picks repeatable. The transfer time
// alternates between 30 and 100, every third reach uses fewest changes, and the meeting place is
// always judged by quickest times.
void CheckMap(CMap& map, int starts, uint32_t seed) {
  FlowDijkstra oracle(map);
  auto named = NamedWithNodes(map);
  // More than two named places are required so that the random picks have some choice.
  ASSERT_GT(named.size(), 2u);
  std::mt19937 random(seed);
  auto pick = [&] {
    return named[std::uniform_int_distribution<size_t>(0, named.size() - 1)(random)].first;
  };
  for (int i = 0; i < starts; ++i) {
    map.transferTime = i % 2 ? 100 : 30;
    Location* from = pick();
    CheckReach(map, oracle, from, i % 3 == 2 ? kFewestChanges : kQuickestRoute);
    CheckMeeting(map, oracle, from, pick());
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(ReachAndMeet, RandomNetworksAgreeWithDijkstra) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("network seed " + std::to_string(seed));
    NetworkShape shape;
    shape.seed = seed;
    shape.locations = 120;
    shape.flows = 400;
    // Odd seeds use a tie step of 10 and even seeds use 0, so both tied and untied networks are
    // covered.
    shape.tieStep = seed % 2 ? 10 : 0;
    MapFixture fixture(RandomNetworkDab(shape));
    ASSERT_TRUE(fixture.Load()) << fixture.error();
    CheckMap(fixture.map(), 6, seed);
    if (HasFatalFailure()) return;
  }
}

TEST(ReachAndMeet, ShippedMapsAgreeWithDijkstra) {
  std::vector<std::string> paths = MapsOnDisk("MIVO_ORACLE_MAPS", ShippedMapsFolder());
  if (paths.empty()) GTEST_SKIP() << "no map databases";
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    CMap map(FromUtf8(path).c_str());
    ASSERT_EQ(map.LoadDatabase(nullptr), 1) << ToUtf8(map.errorText);
    // Maps loaded without a flow set have nothing to search and are skipped.
    if (!map.flowSet) continue;
    CheckMap(map, 2, 5);
    if (HasFatalFailure()) return;
  }
}

// A route on screen survives a reach map and a meeting place.
TEST(ReachAndMeet, LeaveTheRouteAlone) {
  NetworkShape shape;
  shape.locations = 80;
  shape.flows = 300;
  MapFixture fixture(RandomNetworkDab(shape));
  ASSERT_TRUE(fixture.Load()) << fixture.error();
  CMap& map = fixture.map();
  auto named = NamedWithNodes(map);
  // At least four named places are needed, since named[3] is used below.
  map.startLocation = named.front().first;
  map.endLocation = named.back().first;
  ASSERT_EQ(FindRoute(map, kQuickestRoute), 1);
  std::vector<const Flow*> before;
  for (const Flow* f = map.FindNode(map.startLocation)->bestFlow; f; f = f->routeLink) before.push_back(f);
  const int32_t time = map.FindNode(map.endLocation)->bestTime;
  std::vector<ReachedPlace> places;
  // Return values are ignored here; only the shown route's chain, the end's best time and
  // routeValid are checked afterwards.
  ReachFrom(map, named[1].first, kFewestChanges, &places);
  MeetingPlace place;
  FindMeetingPlace(map, named[2].first, named[3].first, &place);
  std::vector<const Flow*> after;
  for (const Flow* f = map.FindNode(map.startLocation)->bestFlow; f; f = f->routeLink) after.push_back(f);
  EXPECT_EQ(after, before);
  EXPECT_EQ(map.FindNode(map.endLocation)->bestTime, time);
  EXPECT_EQ(map.routeValid, 1);
}

}  // namespace
