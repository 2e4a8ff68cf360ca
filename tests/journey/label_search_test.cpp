// The label-setting search against the list-order sweep it replaces: the same labels,
// the same best flows and the same predecessors, so the same routes, ties included.
// Random networks with hop times of 1 to 3 steps give many equal routes on purpose.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "database/map.h"
#include "database/search_graph.h"
#include "journey/label_search.h"
#include "journey/route_search.h"
#include "journey/route_sweep.h"
#include "support/map_fixture.h"
#include "support/map_paths.h"
#include "support/random_network.h"

namespace {

struct Answer {
  int found = 0;
  int32_t time = 0, changes = 0;
  std::vector<const Flow*> flows;
};

Answer Read(const CMap& map, int found) {
  Answer answer;
  answer.found = found;
  if (!found) return answer;
  const FlowNode* end = map.FindNode(map.endLocation);
  answer.time = end->bestTime;
  answer.changes = end->bestChanges;
  for (const Flow* f = map.FindNode(map.startLocation)->bestFlow; f; f = f->routeLink)
    answer.flows.push_back(f);
  return answer;
}

void ExpectSameAnswer(const Answer& sweep, const Answer& labels) {
  ASSERT_EQ(labels.found, sweep.found);
  EXPECT_EQ(labels.time, sweep.time);
  EXPECT_EQ(labels.changes, sweep.changes);
  EXPECT_EQ(labels.flows, sweep.flows);
}

// From every start: the sweep leaves every label final when the end is the start (no
// route is turned round), and the full label search must match it flow by flow and
// node by node.
void CompareEverything(CMap& map, const std::vector<int32_t>& transfers) {
  const SearchGraph& graph = *map.searchGraph.get();
  LabelSearch search;
  for (int32_t transfer : transfers) {
    map.transferTime = transfer;
    ASSERT_TRUE(LabelSearch::Applies(graph, transfer));
    for (int criterion : {kQuickestRoute, kFewestChanges}) {
      for (uint32_t s = 0; s < graph.nodeCount(); ++s) {
        SCOPED_TRACE("start node " + std::to_string(s) + " criterion " +
                     std::to_string(criterion) + " transfer " + std::to_string(transfer));
        map.startLocation = map.endLocation = graph.node(s)->location;
        ASSERT_EQ(FindRouteBySweep(map, criterion), 0);
        search.Run(graph, s, LabelSearch::kNone, criterion, transfer);
        for (uint32_t n = 0; n < graph.nodeCount(); ++n) {
          const FlowNode* node = graph.node(n);
          ASSERT_EQ(search.Reached(n), node->bestTime != kInfiniteLabel) << "node " << n;
          if (!search.Reached(n)) continue;
          ASSERT_EQ(search.BestTime(n), node->bestTime) << "node " << n;
          ASSERT_EQ(search.BestChanges(n), node->bestChanges) << "node " << n;
          const uint32_t best = search.BestFlow(n);
          ASSERT_EQ(best == LabelSearch::kNone ? nullptr : graph.record(best), node->bestFlow)
              << "node " << n;
        }
        for (uint32_t f = 0; f < graph.flowCount(); ++f) {
          const Flow* flow = graph.record(f);
          if (flow->labelTime == kInfiniteLabel) continue;
          ASSERT_EQ(search.LabelTime(f), flow->labelTime) << "flow " << f;
          ASSERT_EQ(search.LabelChanges(f), flow->labelChanges) << "flow " << f;
          const uint32_t pred = search.Predecessor(f);
          ASSERT_EQ(pred == LabelSearch::kNone ? nullptr : graph.record(pred), flow->routeLink)
              << "flow " << f;
        }
      }
    }
  }
}

// FindRoute (which stops once the end is settled) against the sweep, pair by pair,
// with lines avoided now and then.
void ComparePairs(CMap& map, int pairs, uint32_t seed) {
  const SearchGraph& graph = *map.searchGraph.get();
  std::mt19937 random(seed);
  auto pick = [&](int high) { return std::uniform_int_distribution<int>(0, high)(random); };
  std::vector<Line*> lines;
  for (Line* line = map.firstLine; line; line = line->next) lines.push_back(line);
  int found = 0;
  for (int i = 0; i < pairs; ++i) {
    for (Line* line : lines) line->avoided = 0;
    if (i % 4 == 3) lines[pick(static_cast<int>(lines.size()) - 1)]->avoided = 1;
    map.transferTime = i % 3 == 0 ? 0 : 10 * pick(3);
    map.startLocation = graph.node(pick(static_cast<int>(graph.nodeCount()) - 1))->location;
    map.endLocation = graph.node(pick(static_cast<int>(graph.nodeCount()) - 1))->location;
    ASSERT_TRUE(LabelSearch::Applies(graph, map.transferTime));  // not the sweep again
    for (int criterion : {kQuickestRoute, kFewestChanges}) {
      SCOPED_TRACE("pair " + std::to_string(i) + " criterion " + std::to_string(criterion));
      const Answer sweep = Read(map, FindRouteBySweep(map, criterion));
      const Answer labels = Read(map, FindRoute(map, criterion));
      ExpectSameAnswer(sweep, labels);
      EXPECT_EQ(map.routeValid, labels.found);
      found += labels.found;
      if (::testing::Test::HasFailure()) return;
    }
  }
  for (Line* line : lines) line->avoided = 0;
  EXPECT_GT(found, pairs / 2);
}

NetworkShape TiedShape(uint32_t seed, int locations) {
  NetworkShape shape;
  shape.seed = seed;
  shape.locations = locations;
  shape.flows = locations * 3;
  shape.tieStep = 10;
  shape.zeroTimePercent = 15;
  shape.glueFlows = locations / 10;
  return shape;
}

// The loader places the records in graph order, which is the records' own lists: nodes
// in list order, each node's flows in its nextOut order (glue flows after the flows
// lines' ones); the search's copy holds every field of its record, and the records'
// search state is clear.
TEST(SearchGraph, CopiesEveryNodesFlowListInOrder) {
  MapFixture fixture(RandomNetworkDab(TiedShape(11, 120)));
  ASSERT_TRUE(fixture.Load()) << fixture.error();
  const CMap& map = fixture.map();
  const SearchGraph& graph = *map.searchGraph;
  ASSERT_TRUE(graph.searchable);
  uint32_t n = 0, f = 0, glue = 0;
  for (FlowNode* node = map.flowSet->firstNode; node; node = node->next, ++n) {
    ASSERT_LT(n, graph.nodeCount());
    ASSERT_EQ(graph.node(n), node);
    EXPECT_EQ(graph.IndexOf(node), n);
    EXPECT_EQ(graph.named[n] != 0, node->location->name != nullptr);
    ASSERT_EQ(graph.firstOut[n], f);
    for (const Flow* flow = node->firstFlow; flow; flow = flow->nextOut, ++f) {
      ASSERT_LT(f, graph.flowCount());
      ASSERT_EQ(graph.record(f), flow);
      const SearchFlow& copy = graph.Flows()[f];
      ASSERT_EQ(graph.node(copy.to), flow->to);
      ASSERT_EQ(copy.travelTime, flow->travelTime);
      ASSERT_EQ(copy.serviceIn, flow->serviceIn);
      ASSERT_EQ(copy.serviceOut, flow->serviceOut);
      ASSERT_EQ(copy.walking != 0, flow->frequency == 0);
      ASSERT_EQ(graph.Lines()[copy.line], flow->line);
      ASSERT_EQ(flow->labelTime, 0);
      ASSERT_EQ(flow->labelChanges, 0);
      if (flow->serviceIn != flow->serviceOut) ++glue;
    }
  }
  EXPECT_EQ(n, graph.nodeCount());
  EXPECT_EQ(f, graph.flowCount());
  EXPECT_EQ(graph.firstOut[n], f);
  EXPECT_GT(glue, 0u);
  EXPECT_EQ(graph.IndexOf(nullptr), UINT32_MAX);
}

TEST(LabelSearch, MatchesTheSweepEverywhereOnTiedNetworks) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("network seed " + std::to_string(seed));
    MapFixture fixture(RandomNetworkDab(TiedShape(seed, 40 + 10 * static_cast<int>(seed))));
    ASSERT_TRUE(fixture.Load()) << fixture.error();
    CompareEverything(fixture.map(), {0, 10, 20});
    if (HasFatalFailure()) return;
  }
}

TEST(LabelSearch, FindRouteMatchesTheSweepPairByPair) {
  for (uint32_t seed = 7; seed <= 10; ++seed) {
    SCOPED_TRACE("network seed " + std::to_string(seed));
    NetworkShape shape = TiedShape(seed, 200);
    // More lines than the graph's line index holds at first, each avoided now and then.
    if (seed == 10) shape.lines = 100;
    MapFixture fixture(RandomNetworkDab(shape));
    ASSERT_TRUE(fixture.Load()) << fixture.error();
    ComparePairs(fixture.map(), 300, seed);
    if (HasFatalFailure()) return;
  }
}

TEST(LabelSearch, MatchesTheSweepOnTheShippedMaps) {
  std::vector<std::string> paths = MapsOnDisk("MIVO_ORACLE_MAPS", ShippedMapsFolder());
  if (paths.empty()) GTEST_SKIP() << "no map databases";
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    CMap map(FromUtf8(path).c_str());
    ASSERT_EQ(map.LoadDatabase(nullptr), 1) << ToUtf8(map.errorText);
    if (!map.flowSet) continue;
    CompareEverything(map, {100});
    if (HasFatalFailure()) return;
    ComparePairs(map, 200, 77);
  }
}

// Where the label search cannot promise the sweep's answer, FindRoute keeps to the sweep.
TEST(LabelSearch, NegativeTimesAndTransfersFallBackToTheSweep) {
  MapFixture fixture(DabText({"<Mivo Version>", "420", "<Name>", "N,x,y", "<Locations>",
                              "0,Stations", "1,0,0,A", "2,10,0,B", "3,20,0,C", "</Locations>",
                              "<Lines>", "1,1,2,3,0,L", "</Lines>", "<Flows>", "Weekday,Stations",
                              "10,1,,50,1,20,2,-5,3", "11,1,,50,1,30,3", "</Flows>", "<Images>",
                              "n.kzm"}));
  ASSERT_TRUE(fixture.Load()) << fixture.error();
  CMap& map = fixture.map();
  EXPECT_FALSE(LabelSearch::Applies(*map.searchGraph.get(), 100));
  map.startLocation = LocationNamed(map, "A");
  map.endLocation = LocationNamed(map, "C");
  const Answer sweep = Read(map, FindRouteBySweep(map, kQuickestRoute));
  ExpectSameAnswer(sweep, Read(map, FindRoute(map, kQuickestRoute)));
  EXPECT_EQ(sweep.time, 15);
}

}  // namespace
