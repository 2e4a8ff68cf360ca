/*
 * Answers questions about the found route by walking its flow chain afresh on each call, from the
 * start node's bestFlow along routeLink. The map's stepIndex is the only position kept between
 * calls. Steps and legs come from comparing each flow with the next through Continues. The leg
 * helpers take a route flow and follow it only while the next flow continues it.
 */
#include "journey/route_walk.h"

#include <algorithm>

#include "database/map.h"
#include "journey/route_search.h"

namespace {

Flow* FirstRouteFlow(const CMap& map) {
  FlowNode* start = RouteStartNode(map);
  return start ? start->bestFlow.get() : nullptr;
}

// The flow reached by following routeLink `count` times from the first route flow;
// null when the walk runs past the last flow.
Flow* Walk(const CMap& map, int32_t count) {
  // Each call starts again from the first flow, so a query at position k follows k links.
  Flow* flow = FirstRouteFlow(map);
  for (int32_t i = 0; i < count && flow; ++i) flow = flow->routeLink;
  return flow;
}

int32_t RouteFlowCount(const CMap& map) {
  int32_t count = 0;
  for (Flow* flow = FirstRouteFlow(map); flow; flow = flow->routeLink) ++count;
  return count;
}

}  // namespace

FlowNode* RouteStartNode(const CMap& map) {
  return map.startLocation ? map.FindNode(map.startLocation) : nullptr;
}

FlowNode* RouteEndNode(const CMap& map) {
  return map.endLocation ? map.FindNode(map.endLocation) : nullptr;
}

void ResetStep(CMap& map) {
  if (map.routeValid) map.stepIndex = 0;
}

FlowNode* CurrentStepNode(const CMap& map) {
  if (!map.routeValid) return nullptr;
  Flow* flow = Walk(map, map.stepIndex);
  return flow ? flow->from : RouteEndNode(map);
}

FlowNode* StepForward(CMap& map) {
  if (!map.routeValid) return nullptr;
  if (Flow* flow = Walk(map, map.stepIndex + 1)) {
    ++map.stepIndex;
    return flow->from;
  }
  // At the end the index is pinned to the flow count, so a further StepForward stays at the
  // arrival: with 3 flows, stepIndex 3 tries Walk(4), gets null and stays at 3.
  map.stepIndex = RouteFlowCount(map);
  return RouteEndNode(map);
}

FlowNode* StepBack(CMap& map) {
  if (!map.routeValid) return nullptr;
  if (map.stepIndex == 0) return RouteStartNode(map);
  if (Flow* flow = Walk(map, map.stepIndex - 1)) {
    --map.stepIndex;
    return flow->from;
  }
  return RouteEndNode(map);
}

Flow* CurrentStepFlow(const CMap& map) {
  if (!map.routeValid) return nullptr;
  return Walk(map, map.stepIndex);
}

int IsLegStart(const CMap& map) {
  if (!map.routeValid) return 0;
  if (map.stepIndex == 0 || !FirstRouteFlow(map)) return 1;
  Flow* before = Walk(map, map.stepIndex - 1);
  // The flow at the position is taken as the successor of the one before it, so both are at hand
  // for Continues.
  Flow* current = before ? before->routeLink.get() : nullptr;
  if (!current) return 1;
  return Continues(before, current) ? 0 : 1;
}

int IsNamedStep(const CMap& map) {
  if (!map.routeValid) return 0;
  if (map.stepIndex == 0 || !FirstRouteFlow(map)) return 1;
  Flow* current = Walk(map, map.stepIndex);
  if (!current) return 1;
  return IsNamed(current->from) ? 1 : 0;
}

int StepCount(const CMap& map) {
  if (!map.routeValid) return 0;
  Flow* flow = FirstRouteFlow(map);
  // A route with no flows still has two steps: the start and the arrival.
  if (!flow) return 2;
  int legs = 1;
  // Each break in continuity between neighbouring flows starts a new leg: for flows A, B, C where
  // B continues A and C does not, there are 2 legs and StepCount returns 3.
  for (; flow->routeLink; flow = flow->routeLink)
    if (!Continues(flow, flow->routeLink)) ++legs;
  return legs + 1;
}

int CurrentStepNumber(const CMap& map) {
  if (!map.routeValid) return 0;
  if (map.stepIndex == 0) return 1;
  Flow* flow = FirstRouteFlow(map);
  if (!flow) return 2;
  int number = 1;
  // Counts the leg breaks among the first stepIndex links: with B continuing A and C not
  // continuing B, stepIndex 2 passes A to B (no break) and B to C (a break) and gives step 2.
  for (int32_t i = 0; i < map.stepIndex; ++i) {
    Flow* next = flow->routeLink;
    if (!next) return number + 1;  // walked past the last flow: arrived
    if (!Continues(flow, next)) ++number;
    flow = next;
  }
  return number;
}

Flow* LegEnd(Flow* flow) {
  if (!flow) return nullptr;
  while (flow->routeLink && Continues(flow, flow->routeLink)) flow = flow->routeLink;
  return flow;
}

namespace {

// The flow after `flow` in its leg, or null at the leg's end.
const Flow* NextInLeg(const Flow* flow) {
  const Flow* next = flow->routeLink;
  return next && Continues(flow, next) ? next : nullptr;
}

}  // namespace

int LegStopCount(const Flow* flow) {
  int stops = 0;
  for (; flow; flow = NextInLeg(flow))
    if (IsNamed(flow->to)) ++stops;
  return stops;
}

int32_t LegTravelTime(const Flow* flow) {
  int64_t total = 0;
  for (; flow; flow = NextInLeg(flow)) total += flow->travelTime;
  // Summed in 64 bits and then clamped, so a long leg of large times does not wrap round.
  return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

RouteRect RouteBounds(const CMap& map) {
  RouteRect rect = {0, 0, 0, 0};
  if (!map.routeValid || !map.startLocation) return rect;
  rect = {map.startLocation->x(), map.startLocation->y(), map.startLocation->x(),
          map.startLocation->y()};
  // The start location stands for where the route begins; each flow then adds only its `to`
  // location.
  for (Flow* flow = FirstRouteFlow(map); flow; flow = flow->routeLink) {
    const Location* location = flow->to->location;
    rect.left = std::min(rect.left, location->x());
    rect.top = std::min(rect.top, location->y());
    rect.right = std::max(rect.right, location->x());
    rect.bottom = std::max(rect.bottom, location->y());
  }
  return rect;
}
