#include "journey/route_search.h"

#include "database/map.h"
#include "database/search_graph.h"
#include "journey/label_search.h"
#include "journey/route_sweep.h"

namespace {

// Writes the found route into the records, as the sweep leaves it: the chain through
// routeLink from the start node's bestFlow, the end node's best label. Labels off the
// route are not written (nothing reads them).
int WriteRoute(const SearchGraph& graph, const LabelSearch& search, FlowNode* start,
               FlowNode* end, uint32_t endIndex) {
  uint32_t flow = search.BestFlow(endIndex);
  if (flow == LabelSearch::kNone) return 0;
  end->bestTime = search.BestTime(endIndex);
  end->bestChanges = search.BestChanges(endIndex);
  end->bestFlow = nullptr;
  Flow* next = nullptr;
  Flow* first = nullptr;
  // Each flow is settled after its predecessor, so the chain ends within flowCount steps.
  for (uint32_t steps = 0; flow != LabelSearch::kNone && steps <= graph.flowCount(); ++steps) {
    Flow* record = graph.record(flow);
    record->labelTime = search.LabelTime(flow);
    record->labelChanges = search.LabelChanges(flow);
    record->active = 0;
    record->routeLink = next;
    next = first = record;
    flow = search.Predecessor(flow);
  }
  start->bestTime = 0;
  start->bestChanges = 0;
  start->bestFlow = first;
  return first && first->from == start ? 1 : 0;
}

}  // namespace

int FindRoute(CMap& map, int criterion) {
  if (!map.flowSet) return 0;
  map.routeValid = 0;
  FlowNode* start = map.startLocation ? map.FindNode(map.startLocation) : nullptr;
  FlowNode* end = map.endLocation ? map.FindNode(map.endLocation) : nullptr;
  if (!start || !end) return 0;
  if (criterion != kQuickestRoute && criterion != kFewestChanges) return 0;

  const SearchGraph* graph = map.searchGraph.get();
  if (!graph || graph->source != map.flowSet || !LabelSearch::Applies(*graph, map.transferTime))
    return FindRouteBySweep(map, criterion);
  const uint32_t startIndex = graph->IndexOf(start), endIndex = graph->IndexOf(end);
  if (startIndex == UINT32_MAX || endIndex == UINT32_MAX) return FindRouteBySweep(map, criterion);

  LabelSearch& search = SharedLabelSearch();
  search.Run(*graph, startIndex, endIndex, criterion, map.transferTime);
  if (!search.Reached(endIndex)) return 0;
  if (!WriteRoute(*graph, search, start, end, endIndex)) return 0;
  map.routeValid = 1;
  return 1;
}
