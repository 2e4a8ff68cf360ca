/*
 * Adds up the waits a found route leaves out. RouteWaitsOf gathers the route's flows, starting at
 * the start node's bestFlow and following routeLink. ChainWaits counts a boarding at the first
 * flow and at each flow that does not continue the one before it, and adds BoardingWait for each.
 */
#include "journey/route_waits.h"

#include <algorithm>
#include <vector>

#include "database/map.h"
#include "journey/route_search.h"
#include "journey/route_walk.h"

RouteWaits BoardingWait(const Flow* flow) {
  RouteWaits wait;
  if (flow && flow->frequency > 0) {
    // A frequency of 5 gives an expected wait of 2 (integer division) and a worst wait of 5.
    wait.expected = flow->frequency / 2;
    wait.worst = flow->frequency;
  }
  return wait;
}

RouteWaits ChainWaits(const Flow* const* flows, size_t count) {
  RouteWaits total;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0 && Continues(flows[i - 1], flows[i])) continue;
    const RouteWaits wait = BoardingWait(flows[i]);
    // Saturating: a map of absurd frequencies must not wrap round.
    total.expected =
        static_cast<int32_t>(std::min<int64_t>(INT32_MAX, int64_t{total.expected} + wait.expected));
    total.worst = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, int64_t{total.worst} + wait.worst));
  }
  return total;
}

RouteWaits RouteWaitsOf(const CMap& map) {
  if (!map.routeValid) return {};
  const FlowNode* start = RouteStartNode(map);
  std::vector<const Flow*> flows;
  for (const Flow* flow = start ? start->bestFlow.get() : nullptr; flow; flow = flow->routeLink)
    flows.push_back(flow);
  return ChainWaits(flows.data(), flows.size());
}
