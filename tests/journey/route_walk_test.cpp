/*
 * Tests stepping along a route that FindRoute has found. The Walk fixture builds a three-leg
 * network and searches it in its constructor. Each test then moves the map's stepIndex with
 * ResetStep, StepForward and StepBack and reads the current node, flow, step number and leg data.
 * When no route is valid, the step functions are expected to return null or zero.
 */
#include "journey/route_walk.h"

#include <gtest/gtest.h>

#include "journey/route_search.h"
#include "journey_map.h"

namespace {

// Three legs: Red A>B>C, Blue C>(20)>D, a walk D>E (frequency 0: no change).
class Walk : public ::testing::Test {
 protected:
  // Five hops of 10 plus one transfer of 100 at C give 150. The walk off the Blue ride adds no
  // change.
  Walk() : net_({"10,1,1,50,1,10,2,10,3", "20,2,,50,3,10,20,10,4", "30,3,,0,4,10,5"}) {
    net_.SetJourney(1, 5);
    EXPECT_EQ(FindRoute(map(), kQuickestRoute), 1);
    EXPECT_EQ(net_.Path(), "1>2>3>20>4>5");
  }
  CMap& map() { return net_.map(); }
  int IdOf(const FlowNode* node) { return node ? node->location->id : -1; }

  JourneyMap net_;
};

TEST_F(Walk, StepsThroughLegsAndArrival) {
  EXPECT_EQ(net_.Time(), 150);
  EXPECT_EQ(net_.Changes(), 1);
  EXPECT_EQ(StepCount(map()), 4);

  struct Position {
    int stepIndex, node, stepNumber, legStart, named, flowTo;
  };
  // flowTo: the current flow's `to` location, -1 when arrived.
  const Position kPositions[] = {
      {0, 1, 1, 1, 1, 2},  {1, 2, 1, 0, 1, 3}, {2, 3, 2, 1, 1, 20},
      {3, 20, 2, 0, 0, 4}, {4, 4, 3, 1, 1, 5}, {5, 5, 4, 1, 1, -1},
  };
  // Step numbers rise only at leg starts (1, 3, 4 and the arrival 5), so six positions make four
  // steps. Node 20 is unnamed and starts no leg.
  ResetStep(map());
  for (const Position& p : kPositions) {
    SCOPED_TRACE(p.stepIndex);
    EXPECT_EQ(map().stepIndex, p.stepIndex);
    EXPECT_EQ(IdOf(CurrentStepNode(map())), p.node);
    EXPECT_EQ(CurrentStepNumber(map()), p.stepNumber);
    EXPECT_EQ(IsLegStart(map()), p.legStart);
    EXPECT_EQ(IsNamedStep(map()), p.named);
    Flow* flow = CurrentStepFlow(map());
    EXPECT_EQ(flow ? flow->to->location->id : -1, p.flowTo);
    // Each step forward returns the new current node, until the arrival is reached.
    FlowNode* next = StepForward(map());
    if (p.stepIndex < 5) {
      EXPECT_EQ(next, CurrentStepNode(map()));
    }
  }
  // Forward at the arrival stays there; back from the arrival goes one flow back.
  EXPECT_EQ(map().stepIndex, 5);
  EXPECT_EQ(IdOf(StepForward(map())), 5);
  EXPECT_EQ(map().stepIndex, 5);
  EXPECT_EQ(IdOf(StepBack(map())), 4);
  EXPECT_EQ(map().stepIndex, 4);
  ResetStep(map());
  // Stepping back from the start stays at the start.
  EXPECT_EQ(IdOf(StepBack(map())), 1);
  EXPECT_EQ(map().stepIndex, 0);
}

TEST_F(Walk, LegsAndBounds) {
  Flow* first = net_.Node(1)->bestFlow;
  // LegEnd gives the leg's last flow, here B > C. Red stops at two named points, B and C, in 20.
  Flow* redEnd = LegEnd(first);
  EXPECT_EQ(redEnd->to->location->id, 3);
  EXPECT_EQ(LegStopCount(first), 2);
  EXPECT_EQ(LegTravelTime(first), 20);
  Flow* blue = redEnd->routeLink;
  EXPECT_EQ(LegEnd(blue)->to->location->id, 4);
  EXPECT_EQ(LegStopCount(blue), 1);  // the unnamed point is no stop
  EXPECT_EQ(LegTravelTime(blue), 20);
  EXPECT_EQ(LegEnd(nullptr), nullptr);

  RouteRect r = RouteBounds(map());
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right, 500);
  EXPECT_EQ(r.bottom, 150);
}

TEST_F(Walk, WithoutARouteEverythingIsZero) {
  // stepIndex is set beforehand to show that ResetStep leaves it alone when no route is valid.
  map().stepIndex = 3;
  map().endLocation = map().startLocation;
  // Start equal to end finds no route and drops the earlier route.
  EXPECT_EQ(FindRoute(map(), kQuickestRoute), 0);
  ResetStep(map());
  EXPECT_EQ(map().stepIndex, 3);
  EXPECT_EQ(CurrentStepNode(map()), nullptr);
  EXPECT_EQ(StepForward(map()), nullptr);
  EXPECT_EQ(StepBack(map()), nullptr);
  EXPECT_EQ(CurrentStepFlow(map()), nullptr);
  EXPECT_EQ(IsLegStart(map()), 0);
  EXPECT_EQ(IsNamedStep(map()), 0);
  EXPECT_EQ(StepCount(map()), 0);
  EXPECT_EQ(CurrentStepNumber(map()), 0);
  RouteRect r = RouteBounds(map());
  EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
}

TEST(WalkThroughRunning, GlueKeepsOneLegAndCountsStopsOnBothServices) {
  // The glue onto service 20 at 3 makes 1 > 2 > 3 > 4 one leg of three stops, taking 30 + 10 + 40
  // = 80, with two steps in all.
  JourneyMap net({"10,1,,50,1,30,2", "20,1,,50,3,40,4"}, {"10,2,1,,50,10,20,3"});
  net.SetJourney(1, 4);
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  EXPECT_EQ(StepCount(net.map()), 2);
  Flow* first = net.Node(1)->bestFlow;
  EXPECT_EQ(LegEnd(first)->to->location->id, 4);
  EXPECT_EQ(LegStopCount(first), 3);
  EXPECT_EQ(LegTravelTime(first), 80);
}

}  // namespace

namespace {

// The route lives in the model's records: giving the model back must drop it, or the
// walk would read records that are gone.
TEST(WalkAfterUnload, ReleasingTheDatabaseDropsTheRoute) {
  JourneyMap net({"10,1,,50,1,10,2"});
  net.SetJourney(1, 2);
  ASSERT_EQ(FindRoute(net.map(), kQuickestRoute), 1);
  net.map().ReleaseDatabase();
  EXPECT_EQ(net.map().routeValid, 0);
  EXPECT_EQ(StepCount(net.map()), 0);
}

}  // namespace
