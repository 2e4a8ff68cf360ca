/*
 * Runs one route search from a location and reports every named location of the variant's category
 * that it reaches, with time and changes. VisitReached uses the shared LabelSearch when the map's
 * search graph was built from the current flow set and the search applies to it. Otherwise it runs
 * the list sweep with start and end both set to the location, then restores them. ReachFrom
 * collects the visits into a sorted list.
 */
#include "journey/reach_map.h"

#include <algorithm>
#include <unordered_map>

#include "database/map.h"
#include "database/search_graph.h"
#include "journey/label_search.h"
#include "journey/route_search.h"
#include "journey/route_sweep.h"

bool VisitReached(CMap& map, const Location* from, int criterion,
                  const std::function<void(Location*, int32_t, int32_t)>& visit) {
  if (!map.flowSet || !from || !map.flowSet->category) return false;
  if (criterion != kQuickestRoute && criterion != kFewestChanges) return false;
  FlowNode* fromNode = map.FindNode(from);
  if (!fromNode) return false;

  // The first node of each location, as FindNode finds it.
  std::unordered_map<const Location*, const FlowNode*> nodeOf;
  // emplace keeps the first entry for a location, so a location with several nodes maps to the
  // first in list order.
  for (const FlowNode* n = map.flowSet->firstNode; n; n = n->next) nodeOf.emplace(n->location, n);
  auto each = [&](auto&& label) {
    for (Location* l = map.flowSet->category->firstLocation; l; l = l->next) {
      if (!l->name) continue;
      auto it = nodeOf.find(l);
      if (it != nodeOf.end()) label(l, it->second);
    }
  };

  const SearchGraph* graph = map.searchGraph.get();
  // A graph built from another flow set, one LabelSearch cannot handle, or one without the start
  // node falls back to the sweep.
  if (graph && graph->source == map.flowSet && LabelSearch::Applies(*graph, map.transferTime) &&
      graph->IndexOf(fromNode) != UINT32_MAX) {
    LabelSearch& search = SharedLabelSearch();
    search.Run(*graph, graph->IndexOf(fromNode), LabelSearch::kNone, criterion, map.transferTime);
    each([&](Location* l, const FlowNode* node) {
      const uint32_t n = graph->IndexOf(node);
      if (n != UINT32_MAX && search.Reached(n)) visit(l, search.BestTime(n), search.BestChanges(n));
    });
    return true;
  }
  // The sweep leaves every label final when the end is the start.
  Location* start = map.startLocation;
  Location* end = map.endLocation;
  // The sweep reads the map's start and end locations, so they are swapped in here and put back
  // after, leaving the caller's endpoints as they were.
  map.startLocation = map.endLocation = const_cast<Location*>(from);
  FindRouteBySweep(map, criterion);
  map.startLocation = start;
  map.endLocation = end;
  each([&](Location* l, const FlowNode* node) {
    // kInfiniteLabel marks a node the sweep never reached.
    if (node->bestTime != kInfiniteLabel) visit(l, node->bestTime, node->bestChanges);
  });
  return true;
}

bool ReachFrom(CMap& map, const Location* from, int criterion, std::vector<ReachedPlace>* places) {
  places->clear();
  // The search's result is returned even when it failed, and the list is then empty.
  const bool searched = VisitReached(map, from, criterion, [&](Location* l, int32_t time, int32_t changes) {
    if (l != from) places->push_back({l, time, changes});
  });
  // The sort is stable, so equal ids keep the category order in which they were visited.
  std::stable_sort(places->begin(), places->end(), [](const ReachedPlace& a, const ReachedPlace& b) {
    if (a.time != b.time) return a.time < b.time;
    if (a.changes != b.changes) return a.changes < b.changes;
    return a.location->id < b.location->id;
  });
  return searched;
}
