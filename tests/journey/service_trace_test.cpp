#include "journey/service_trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journey/route_search.h"
#include "journey/route_walk.h"
#include "journey_map.h"

namespace {

std::string Termini(CMap& map, Flow* flow) {
  std::string ids;
  for (FlowNode* n = FirstTerminus(map, flow); n; n = NextTerminus(map))
    ids += (ids.empty() ? "" : ",") + std::to_string(n->location->id);
  return ids;
}

TEST(TraceService, RidesOnWithoutChangingAndCountsNamedStops) {
  // Red 10: A>B>(20)>C>D; Red 11 from B to C quicker, but it is another service.
  JourneyMap net({"10,1,,50,1,10,2,10,20,10,3,10,4", "11,1,,50,2,5,3"});
  Flow* seed = net.FlowFrom(1);
  Flow* arrival = TraceService(net.map(), seed, net.Node(3));
  ASSERT_NE(arrival, nullptr);
  EXPECT_EQ(arrival->from->location->id, 20);
  EXPECT_EQ(arrival->labelTime, 30);
  EXPECT_EQ(arrival->labelChanges, 2);  // B and C; the unnamed point is no stop

  EXPECT_EQ(TraceService(net.map(), net.FlowFrom(2, 1), net.Node(4)), nullptr);  // 11 ends at C
  net.Avoid(1);
  EXPECT_EQ(TraceService(net.map(), seed, net.Node(3)), nullptr);
}

TEST(TraceService, TakesTheQuickestBranchAndFollowsGlue) {
  // Service 10 splits at B: a slow and a quick way to D; glue runs on as 20 to E.
  JourneyMap net({"10,1,,50,1,10,2,50,4", "10,1,,50,2,10,3,10,4", "20,1,,50,6,10,5"},
                 {"10,4,1,,50,5,20,6"});
  Flow* arrival = TraceService(net.map(), net.FlowFrom(1), net.Node(4));
  ASSERT_NE(arrival, nullptr);
  EXPECT_EQ(arrival->from->location->id, 3);
  EXPECT_EQ(arrival->labelTime, 30);
  Flow* through = TraceService(net.map(), net.FlowFrom(1), net.Node(5));
  ASSERT_NE(through, nullptr);
  EXPECT_EQ(through->labelTime, 45);
}

TEST(TraceService, LeavesAFoundRouteIntact) {
  JourneyMap net({"10,1,,50,1,10,2,10,3", "20,2,,50,2,5,3"});
  net.SetJourney(1, 3);
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  const std::string path = net.Path();
  const int32_t time = net.Time();
  TraceService(net.map(), net.FlowFrom(2, 1), net.Node(3));
  FirstTerminus(net.map(), net.FlowFrom(1));
  EXPECT_EQ(net.Path(), path);
  EXPECT_EQ(net.Time(), time);
  EXPECT_EQ(StepCount(net.map()), 2);
}

TEST(Termini, BranchesCircleAndGlue) {
  // Red 10 splits at C into C>D>E and C>(20)>(21); 21 is unnamed, so only E counts.
  // Blue 20 is circular. Green 30 runs A>B then glue onto 31, which goes on to G.
  JourneyMap net(
      {"10,1,,50,1,10,2,10,3", "10,1,,50,3,10,4,10,5", "10,1,,50,3,10,20,10,21", "10,1,,50,3,10,9",
       "20,2,,50,6,10,7,10,8,10,6", "30,4,,50,1,10,2", "31,4,,50,3,10,7"},
      {"30,2,4,,50,10,31,3"});
  // Node order: A B C D E 20 21 I F G H; termini of Red after A>B: E and I, in that order.
  EXPECT_EQ(Termini(net.map(), net.FlowFrom(1)), "5,9");
  EXPECT_EQ(MarkTermini(net.map(), net.FlowFrom(1)), 0);  // already marked: nothing new
  EXPECT_EQ(Termini(net.map(), net.FlowFrom(6)), "");     // circular: no terminus
  // Green's plain flows stop at B where the glue begins.
  EXPECT_EQ(Termini(net.map(), net.FlowFrom(1, 1)), "2");
  // From the glue flow the service is 31: it ends at G.
  EXPECT_EQ(Termini(net.map(), net.FlowFrom(2, 1)), "7");
  EXPECT_EQ(FirstTerminus(net.map(), nullptr), nullptr);
}

// A service that branches at every stop, tens of thousands deep: the trace must not
// grow the call stack with the depth, and every branch end is found once, in node
// order.
TEST(Termini, DeepBranchingServiceEndsInEveryBranch) {
  const int kSpine = 30000;
  std::string text = DabText({"<Mivo Version>", "420", "<Name>", "Deep,x,y", "<Locations>", "0,S"});
  for (int i = 1; i <= 3 * kSpine + 1; ++i)
    text += std::to_string(i) + ",0,0,N" + std::to_string(i) + "\r\n";
  text += DabText({"</Locations>", "<Lines>", "1,1,1,1,0,L", "</Lines>", "<Flows>", "W,S"});
  // Spine 1 > 2 > ... > kSpine+1, listed from the far end so the node order runs against
  // the trace; each spine stop k also has a two-stop spur k > kSpine+1+k > 2*kSpine+1+k,
  // listed first.
  for (int k = kSpine; k >= 1; --k) {
    text += "7,1,,50," + std::to_string(k) + ",1," + std::to_string(kSpine + 1 + k) + ",1," +
            std::to_string(2 * kSpine + 1 + k) + "\r\n";
    text += "7,1,,50," + std::to_string(k) + ",1," + std::to_string(k + 1) + "\r\n";
  }
  text += DabText({"</Flows>", "<Images>", "d.kzm"});
  MapFixture fixture(text);
  ASSERT_TRUE(fixture.Load()) << fixture.error();
  CMap& map = fixture.map();
  // Seed with the spine's first flow, 1 > 2 (the second flow of node 1).
  FlowNode* first = map.FindNode(FindLocationById(1, map.flowSet->category->firstLocation));
  Flow* seed = first->firstFlow->nextOut;
  ASSERT_EQ(seed->to->location->id, 2);
  for (FlowNode* n = map.flowSet->firstNode; n; n = n->next) n->mark = 0;
  EXPECT_EQ(MarkTermini(map, seed), kSpine);  // spurs of 2..kSpine and the spine's end

  // The marks: every branch end once, and nothing before the seed.
  std::vector<FlowNode*> marked;
  for (FlowNode* n = map.flowSet->firstNode; n; n = n->next) {
    if (n->mark != 2) continue;
    marked.push_back(n);
    const int id = n->location->id;
    EXPECT_TRUE(id == kSpine + 1 || id > 2 * kSpine + 2) << id;
  }
  EXPECT_EQ(marked.size(), static_cast<size_t>(kSpine));
  // FirstTerminus clears and marks again; the termini come out in node-list order.
  FlowNode* n = FirstTerminus(map, seed);
  for (int i = 0; i < 3; ++i, n = NextTerminus(map)) EXPECT_EQ(n, marked[i]);
}

}  // namespace
