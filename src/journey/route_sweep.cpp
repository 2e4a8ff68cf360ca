#include "journey/route_sweep.h"

#include "database/map.h"
#include "journey/route_search.h"

namespace {

int32_t Saturate(int64_t value) {
  if (value > kInfiniteLabel) return kInfiniteLabel;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Strictly better, so that of two equal labels the one found first stays.
template <int kCriterion>
bool Better(int32_t time, int32_t changes, int32_t oldTime, int32_t oldChanges) {
  if constexpr (kCriterion == kQuickestRoute)
    return time < oldTime || (time == oldTime && changes < oldChanges);
  else
    return changes < oldChanges || (changes == oldChanges && time < oldTime);
}

// Spreads the label of flow `a` to its `to` node and to the flows leaving it.
// Returns true when a flow was relabelled.
template <int kCriterion>
bool Spread(Flow* a, int32_t transferTime) {
  const int32_t arrival = Saturate(int64_t{a->labelTime} + a->travelTime);
  FlowNode* n = a->to;
  if (Better<kCriterion>(arrival, a->labelChanges, n->bestTime, n->bestChanges)) {
    n->bestTime = arrival;
    n->bestChanges = a->labelChanges;
    n->bestFlow = a;
  }
  const bool named = IsNamed(n);
  bool changed = false;
  for (Flow* b = n->firstFlow; b; b = b->nextOut) {
    const bool continues = Continues(a, b);
    // Changing service needs a platform: never at a bend or junction.
    if (!continues && !named) continue;
    if (IsAvoided(b)) continue;
    int32_t time = arrival;
    int32_t changes = a->labelChanges;
    // A walking link (frequency 0) is boarded without waiting and is no change.
    if (!continues && b->frequency != 0) {
      time = Saturate(int64_t{time} + transferTime);
      changes = Saturate(int64_t{changes} + 1);
    } else if (WalksOn(a, b)) {
      changes = Saturate(int64_t{changes} + 1);
    }
    if (Better<kCriterion>(time, changes, b->labelTime, b->labelChanges)) {
      b->labelTime = time;
      b->labelChanges = changes;
      b->routeLink = a;
      if (!b->active) ++n->mark;
      b->active = 1;
      changed = true;
    }
  }
  return changed;
}

// Sweeps over all nodes and flows in list order until one changes nothing. While the
// search runs, a node's `mark` counts its active outgoing flows, so a sweep passes
// over idle nodes without walking their flows; the order of work is unchanged. Returns
// false when the labels do not settle. With hop times of 0 or more every label is
// final after as many sweeps as there are flows (an optimal chain never needs to
// repeat a flow), so the limit only stops maps whose negative times would let the
// labels fall for ever.
template <int kCriterion>
bool Sweep(FlowNode* firstNode, int32_t transferTime, int64_t flowCount) {
  const int64_t sweepLimit = flowCount + 2;
  bool changed = true;
  for (int64_t sweeps = 0; changed; ++sweeps) {
    if (sweeps == sweepLimit) return false;
    changed = false;
    for (FlowNode* n = firstNode; n; n = n->next) {
      for (Flow* a = n->firstFlow; a && n->mark > 0; a = a->nextOut) {
        if (!a->active) continue;
        if (Spread<kCriterion>(a, transferTime)) changed = true;
        a->active = 0;
        --n->mark;
      }
    }
  }
  return true;
}

}  // namespace

int FindRouteBySweep(CMap& map, int criterion) {
  if (!map.flowSet) return 0;
  map.routeValid = 0;
  FlowNode* start = map.startLocation ? map.FindNode(map.startLocation) : nullptr;
  FlowNode* end = map.endLocation ? map.FindNode(map.endLocation) : nullptr;
  if (!start || !end) return 0;

  FlowNode* firstNode = map.flowSet->firstNode;
  int64_t flowCount = 0;
  for (FlowNode* n = firstNode; n; n = n->next) {
    n->bestTime = kInfiniteLabel;
    n->bestChanges = kInfiniteLabel;
    n->bestFlow = nullptr;
    n->mark = 0;
    for (Flow* f = n->firstFlow; f; f = f->nextOut) {
      f->active = 0;
      f->labelTime = kInfiniteLabel;
      f->labelChanges = kInfiniteLabel;
      f->routeLink = nullptr;
      ++flowCount;
    }
  }

  // Leaving the start costs no transfer and is no change, whatever the frequency.
  start->bestTime = 0;
  start->bestChanges = 0;
  for (Flow* f = start->firstFlow; f; f = f->nextOut) {
    if (IsAvoided(f)) continue;
    f->active = 1;
    f->labelTime = 0;
    f->labelChanges = 0;
    ++start->mark;
  }

  bool settled;
  if (criterion == kQuickestRoute)
    settled = Sweep<kQuickestRoute>(firstNode, map.transferTime, flowCount);
  else if (criterion == kFewestChanges)
    settled = Sweep<kFewestChanges>(firstNode, map.transferTime, flowCount);
  else
    return 0;
  if (!settled) return 0;

  Flow* last = end->bestFlow;
  if (!last) return 0;

  // The predecessor chain becomes the route: each flow's routeLink names the next
  // route flow, the last one's is null.
  Flow* next = nullptr;
  Flow* flow = last;
  for (int64_t steps = 0; flow; ++steps) {
    if (steps > flowCount) return 0;  // only a chain of unsettled labels loops
    Flow* previous = flow->routeLink;
    flow->routeLink = next;
    next = flow;
    flow = previous;
  }
  end->bestFlow = nullptr;
  start->bestFlow = next;
  if (next->from != start) return 0;
  map.routeValid = 1;
  return 1;
}
