// The route search against a textbook Dijkstra over flows, on random networks and on
// any map database given, and the terminus trace against a literal recursive one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "journey/route_search.h"
#include "journey/service_trace.h"
#include "support/flow_dijkstra.h"
#include "support/map_fixture.h"
#include "support/random_network.h"

namespace {

// Recomputes the found route's time and changes from its flows and checks that it
// keeps the rules; returns "" or what is wrong.
std::string CheckRoute(const CMap& map, FlowNode* start, FlowNode* end, int32_t transfer) {
  // The route is the chain from start->bestFlow along routeLink. previous is null on the first
  // flow, so boarding that flow costs no transfer and counts no change.
  const Flow* previous = nullptr;
  int64_t time = 0, changes = 0;
  const FlowNode* at = start;
  for (const Flow* f = start->bestFlow; f; previous = f, f = f->routeLink) {
    if (f->from != at) return "route flows do not join";
    if (f->line && f->line->avoided) return "route uses an avoided line";
    // A change is where the service entering this flow differs from the one the previous flow left
    // on. A glue flow enters on the old service and leaves on the new one, so it joins without a
    // change.
    if (previous && previous->serviceOut != f->serviceIn) {
      if (!f->from->location->name) return "change at an unnamed point";
      const auto walk = [](const Flow* x) {
        return x->frequency == 0 && x->serviceIn == x->serviceOut;
      };
      // Boarding a flow with a frequency costs the transfer time and one change. Walking on from a
      // walk is one change with no wait. Getting off onto a walk costs nothing. With transfer 100,
      // a ride of 30 and then one of 40 gives 170 and one change.
      if (f->frequency != 0) {
        time += transfer;
        ++changes;
      } else if (walk(previous) && walk(f)) {
        ++changes;
      }
    }
    time += f->travelTime;
    at = f->to;
  }
  if (at != end) return "route does not reach the end";
  // The recomputed sums must equal the labels FindRoute left on the end node, so the labels
  // compared with the oracle belong to these very flows.
  if (time != end->bestTime || changes != end->bestChanges) return "labels differ from the flows";
  (void)map;
  return "";
}

// Compares FindRoute with the oracle on `pairs` random start and end nodes, both
// criteria, with a few transfer times and avoided lines.
void CompareWithOracle(CMap& map, int pairs, uint32_t seed) {
  ASSERT_NE(map.flowSet, nullptr);
  FlowDijkstra oracle(map);
  ASSERT_GT(oracle.nodeCount(), 1u);
  std::mt19937 random(seed);
  // Draws uniformly from 0 to high inclusive, hence the size minus one at each call.
  auto pick = [&](int high) { return std::uniform_int_distribution<int>(0, high)(random); };
  std::vector<Line*> lines;
  for (Line* line = map.firstLine; line; line = line->next) lines.push_back(line);
  const int32_t kTransfers[] = {10, 50, 100, 300};
  int found = 0;
  for (int i = 0; i < pairs; ++i) {
    // Avoidance is cleared for every pair, so at most one line is avoided, on every third pair (2,
    // 5, 8, ...).
    for (Line* line : lines) line->avoided = 0;
    if (i % 3 == 2) lines[pick(static_cast<int>(lines.size()) - 1)]->avoided = 1;
    map.transferTime = kTransfers[pick(3)];
    FlowNode* start =
        const_cast<FlowNode*>(oracle.node(pick(static_cast<int>(oracle.nodeCount()) - 1)));
    FlowNode* end =
        const_cast<FlowNode*>(oracle.node(pick(static_cast<int>(oracle.nodeCount()) - 1)));
    // Pairs 0, 50, 100 and so on start and end on the same node; the oracle's result sets what
    // FindRoute must return.
    if (i % 50 == 0) end = start;
    map.startLocation = start->location;
    map.endLocation = end->location;
    for (int criterion : {kQuickestRoute, kFewestChanges}) {
      SCOPED_TRACE("pair " + std::to_string(i) + " from " + std::to_string(start->location->id) +
                   " to " + std::to_string(end->location->id) + " criterion " +
                   std::to_string(criterion) + " transfer " + std::to_string(map.transferTime));
      FlowDijkstra::Result expected = oracle.Solve(start, end, criterion, map.transferTime);
      ASSERT_EQ(FindRoute(map, criterion), expected.found ? 1 : 0);
      if (!expected.found) continue;
      ++found;
      // Only the labels are compared, not the path, since routes of equal cost may differ.
      // CheckRoute then proves that the found flows add up to these labels and keep the rules.
      ASSERT_EQ(end->bestTime, expected.time);
      ASSERT_EQ(end->bestChanges, expected.changes);
      ASSERT_EQ(CheckRoute(map, start, end, map.transferTime), "");
    }
  }
  for (Line* line : lines) line->avoided = 0;
  // The comparison means little if hardly any pair is connected.
  EXPECT_GT(found, pairs / 2);
}

TEST(RouteOracle, RandomNetworksAgreeWithDijkstra) {
  // Twelve networks, growing from 190 locations (seed 1) to 630 (seed 12), each with three flows
  // per location.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("network seed " + std::to_string(seed));
    NetworkShape shape;
    shape.seed = seed;
    shape.locations = 150 + 40 * static_cast<int>(seed);
    shape.flows = shape.locations * 3;
    MapFixture fixture(RandomNetworkDab(shape));
    ASSERT_TRUE(fixture.Load()) << fixture.error();
    CompareWithOracle(fixture.map(), 150, seed * 7919);
    // An ASSERT inside CompareWithOracle only leaves that function, so the loop stops here on the
    // first fatal failure.
    if (HasFatalFailure()) return;
  }
}

// The maps given in MIVO_ORACLE_MAPS (paths separated by ":") and the maps shipped in
// data/maps, when there are any.
std::vector<std::string> MapsOnDisk() {
  std::vector<std::string> paths;
  if (const char* list = std::getenv("MIVO_ORACLE_MAPS")) {
    std::string text = list;
    // begin may equal text.size(), so the last segment is still taken. Empty segments are skipped:
    // "a::b:" yields a and b.
    for (size_t begin = 0; begin <= text.size();) {
      size_t colon = text.find(':', begin);
      if (colon == std::string::npos) colon = text.size();
      if (colon > begin) paths.push_back(text.substr(begin, colon - begin));
      begin = colon + 1;
    }
  }
  // With the error_code overload, a missing data/maps folder yields no entries instead of
  // throwing.
  std::error_code error;
  const std::filesystem::path shipped =
      std::filesystem::path(MIVO_TEST_DATA) / ".." / ".." / "data" / "maps";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped, error)) {
    std::string extension = entry.path().extension().string();
    // Upper-cased so that .dab and .DAB both match. The unsigned char cast keeps toupper defined
    // for bytes above 127.
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension == ".DAB") paths.push_back(entry.path().string());
  }
  return paths;
}

TEST(RouteOracle, MapsOnDiskAgreeWithDijkstra) {
  std::vector<std::string> paths = MapsOnDisk();
  ASSERT_FALSE(paths.empty()) << "no map databases in data/maps";
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    CMap map(FromUtf8(path).c_str());
    ASSERT_EQ(map.LoadDatabase(nullptr), 1) << ToUtf8(map.errorText);
    // A database with no flow set has nothing to route over and is skipped.
    if (!map.flowSet) continue;
    CompareWithOracle(map, 300, 4242);
  }
}

// The terminus trace as a literal recursion, to compare marks with.
int RecursiveMarkTermini(Flow* a) {
  // Marks 1 on nodes passed through and 2 on named ends, and returns how many ends it newly
  // marked. A straight run is followed by this loop, and only a branch recurses.
  for (;;) {
    FlowNode* n = a->to;
    // A marked node ends the branch with nothing, which stops circular services and branches that
    // meet again.
    if (n->mark != 0) return 0;
    int count = 0;
    Flow* last = nullptr;
    for (Flow* b = n->firstFlow; b; b = b->nextOut) {
      // Only flows that enter and leave on the service a ended on carry it on; a glue flow into
      // another service is not followed.
      if (b->serviceIn == a->serviceOut && b->serviceOut == a->serviceOut) {
        ++count;
        last = b;
      }
    }
    // With no way on, a named node is a terminus. An unnamed one counts nothing and stays
    // unmarked.
    if (count == 0) {
      if (!n->location->name) return 0;
      n->mark = 2;
      return 1;
    }
    // The node is marked before tracing goes on, so a loop back to it ends at the check above.
    n->mark = 1;
    if (count == 1) {
      if (last->to->mark != 0) return 0;
      a = last;
      continue;
    }
    // With two or more ways on, each is traced in firstFlow order and their ends are summed.
    int sum = 0;
    const int32_t service = a->serviceOut;
    for (Flow* b = n->firstFlow; b; b = b->nextOut)
      if (b->serviceIn == service && b->serviceOut == service) sum += RecursiveMarkTermini(b);
    return sum;
  }
}

TEST(RouteOracle, TerminiMatchTheRecursiveTrace) {
  NetworkShape shape;
  shape.seed = 99;
  shape.locations = 400;
  shape.flows = 1500;
  MapFixture fixture(RandomNetworkDab(shape));
  ASSERT_TRUE(fixture.Load()) << fixture.error();
  CMap& map = fixture.map();
  int flowIndex = 0, withTermini = 0;
  for (FlowNode* node = map.flowSet->firstNode; node; node = node->next) {
    for (Flow* flow = node->firstFlow; flow; flow = flow->nextOut, ++flowIndex) {
      // Both traces stop at marked nodes, so the marks are cleared before each trace.
      for (FlowNode* n = map.flowSet->firstNode; n; n = n->next) n->mark = 0;
      const int expectedCount = RecursiveMarkTermini(flow);
      std::vector<int32_t> expected;
      for (FlowNode* n = map.flowSet->firstNode; n; n = n->next) expected.push_back(n->mark);
      for (FlowNode* n = map.flowSet->firstNode; n; n = n->next) n->mark = 0;
      ASSERT_EQ(MarkTermini(map, flow), expectedCount) << "flow " << flowIndex;
      size_t i = 0;
      for (FlowNode* n = map.flowSet->firstNode; n; n = n->next, ++i)
        ASSERT_EQ(n->mark, expected[i]) << "flow " << flowIndex << " node " << n->location->id;
      if (expectedCount > 0) ++withTermini;
    }
  }
  // At least a quarter of the flows must reach a terminus, so the agreement is not mostly 0
  // against 0.
  EXPECT_GT(withTermini, flowIndex / 4);
}

}  // namespace
