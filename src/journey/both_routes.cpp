/*
 * Produces the quickest and the fewest-changes answers for one journey. CurrentRouteAnswer reads
 * the route the records already hold. SearchAnswer runs the shared LabelSearch on the search graph
 * without touching the records and rebuilds the waits from its flow chain. AnswersForShownRoute
 * pairs these two to cover a route already on screen. FindBothRoutes runs FindRoute once per
 * criterion, the shown one last, so its route is the one left in the records.
 */
#include "journey/both_routes.h"

#include <algorithm>
#include <vector>

#include "database/map.h"
#include "database/search_graph.h"
#include "journey/label_search.h"
#include "journey/route_search.h"
#include "journey/route_walk.h"

RouteAnswer CurrentRouteAnswer(const CMap& map) {
  RouteAnswer answer;
  const FlowNode* end = map.routeValid ? RouteEndNode(map) : nullptr;
  if (!end) return answer;
  answer.found = 1;
  answer.time = end->bestTime;
  answer.changes = end->bestChanges;
  answer.waits = RouteWaitsOf(map);
  return answer;
}

RouteAnswer SearchAnswer(const CMap& map, int criterion) {
  RouteAnswer answer;
  const SearchGraph* graph = map.searchGraph.get();
  const FlowNode* start = RouteStartNode(map);
  const FlowNode* end = RouteEndNode(map);
  if (!graph || graph->source != map.flowSet || !start || !end ||
      !LabelSearch::Applies(*graph, map.transferTime) ||
      (criterion != kQuickestRoute && criterion != kFewestChanges))
    return answer;
  const uint32_t from = graph->IndexOf(start), to = graph->IndexOf(end);
  if (from == UINT32_MAX || to == UINT32_MAX) return answer;
  LabelSearch& search = SharedLabelSearch();
  search.Run(*graph, from, to, criterion, map.transferTime);
  if (!search.Reached(to) || search.BestFlow(to) == LabelSearch::kNone) return answer;
  std::vector<const Flow*> flows;
  // Walks predecessors from the end's best flow back to the start; the size cap ends the walk
  // after flowCount() + 1 records should the chain ever loop.
  for (uint32_t f = search.BestFlow(to); f != LabelSearch::kNone && flows.size() <= graph->flowCount();
       f = search.Predecessor(f))
    flows.push_back(graph->record(f));
  // The walk collected the flows end first; reversing puts them in travel order for ChainWaits.
  std::reverse(flows.begin(), flows.end());
  answer.found = 1;
  answer.time = search.BestTime(to);
  answer.changes = search.BestChanges(to);
  answer.waits = ChainWaits(flows.data(), flows.size());
  return answer;
}

bool AnswersForShownRoute(const CMap& map, BothRoutes* both, int* shown) {
  const RouteAnswer current = CurrentRouteAnswer(map);
  if (!current.found) return false;
  const RouteAnswer quickest = SearchAnswer(map, kQuickestRoute);
  if (!quickest.found) return false;
  // The route on screen is the quickest when it has the quickest labels (when the
  // fewest-changes route has them too, the two agree).
  if (current.time == quickest.time && current.changes == quickest.changes) {
    *shown = kQuickestRoute;
    both->quickest = current;
    both->fewestChanges = SearchAnswer(map, kFewestChanges);
    return both->fewestChanges.found != 0;
  }
  *shown = kFewestChanges;
  both->quickest = quickest;
  both->fewestChanges = current;
  return true;
}

int FindBothRoutes(CMap& map, int shown, BothRoutes* both) {
  const int other = shown == kQuickestRoute ? kFewestChanges : kQuickestRoute;
  RouteAnswer& otherAnswer = other == kQuickestRoute ? both->quickest : both->fewestChanges;
  RouteAnswer& shownAnswer = shown == kQuickestRoute ? both->quickest : both->fewestChanges;
  // The other criterion runs first because each FindRoute leaves its own route in the records;
  // running the shown one last leaves the shown route behind.
  FindRoute(map, other);
  otherAnswer = CurrentRouteAnswer(map);
  const int found = FindRoute(map, shown);
  shownAnswer = CurrentRouteAnswer(map);
  return found;
}
