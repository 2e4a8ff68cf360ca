#include "journey/service_trace.h"

#include "database/map.h"
#include "journey/route_search.h"

namespace {

constexpr int32_t kUnmarked = 0;
constexpr int32_t kPassed = 1;
constexpr int32_t kTerminus = 2;
constexpr int32_t kQueued = 3;  // reached, not yet looked at; only inside MarkTermini

// Nodes waiting to be looked at, held on the call stack. Branching deeper than this
// only costs one more pass over the node list.
constexpr int kQueueCapacity = 256;

int32_t Saturate(int64_t value) {
  if (value > kInfiniteLabel) return kInfiniteLabel;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

bool IsPlainFlowOf(const Flow* flow, int32_t service) {
  return flow->serviceIn == service && flow->serviceOut == service;
}

}  // namespace

Flow* TraceService(CMap& map, Flow* seed, FlowNode* target) {
  if (!map.flowSet || !seed) return nullptr;
  FlowNode* firstNode = map.flowSet->firstNode;
  int64_t flowCount = 0;
  for (FlowNode* n = firstNode; n; n = n->next) {
    for (Flow* f = n->firstFlow; f; f = f->nextOut) {
      f->labelTime = kInfiniteLabel;
      f->active = 0;
      f->labelChanges = 0;
      ++flowCount;
    }
  }
  // Here a label is the arrival at the flow's `to` node, counted from seed's `from`.
  seed->labelTime = seed->travelTime;
  if (!IsAvoided(seed)) seed->active = 1;
  FlowNode* origin = seed->from;

  Flow* best = nullptr;
  // Times of 0 or more settle within as many sweeps as there are flows (see the
  // route search); the limit only ends negative times.
  const int64_t sweepLimit = flowCount + 2;
  bool changed = true;
  for (int64_t sweeps = 0; changed && sweeps < sweepLimit; ++sweeps) {
    changed = false;
    for (FlowNode* n = firstNode; n; n = n->next) {
      for (Flow* a = n->firstFlow; a; a = a->nextOut) {
        if (!a->active) continue;
        FlowNode* to = a->to;
        if (IsNamed(to)) ++a->labelChanges;
        if (to == target) {
          if (!best || a->labelTime < best->labelTime) best = a;
        } else if (to != origin) {
          for (Flow* b = to->firstFlow; b; b = b->nextOut) {
            if (!Continues(a, b) || IsAvoided(b)) continue;
            const int32_t time = Saturate(int64_t{a->labelTime} + b->travelTime);
            if (time < b->labelTime) {
              b->labelTime = time;
              b->labelChanges = a->labelChanges;
              b->active = 1;
              changed = true;
            }
          }
        }
        a->active = 0;
      }
    }
  }
  return best;
}

// A node is reached exactly when a chain of plain flows of the service leads to it,
// and marks only ever stop a trace at a node already reached, so the marks depend on
// reachability alone, not on the order nodes are looked at. That lets the trace run
// from a small queue instead of recursing once per branch, which a service with tens
// of thousands of branches would need.
int MarkTermini(CMap& map, Flow* flow) {
  if (!map.flowSet || !flow) return 0;
  const int32_t service = flow->serviceOut;
  FlowNode* queue[kQueueCapacity];
  int queued = 0;
  bool spilled = false;  // some queued nodes did not fit and wait in the node list
  int termini = 0;

  // A node where the service ends is settled at once, so only nodes it runs on from
  // wait in the queue: a comb of spurs keeps the queue short.
  auto reach = [&](FlowNode* node) {
    if (node->mark != kUnmarked) return;
    bool runsOn = false;
    for (Flow* b = node->firstFlow; b && !runsOn; b = b->nextOut)
      runsOn = IsPlainFlowOf(b, service);
    if (!runsOn) {
      // Only a named location is a terminus to show; a bend stays unmarked.
      if (IsNamed(node)) {
        node->mark = kTerminus;
        ++termini;
      }
      return;
    }
    node->mark = kQueued;
    if (queued < kQueueCapacity)
      queue[queued++] = node;
    else
      spilled = true;
  };
  auto look = [&](FlowNode* node) {
    node->mark = kPassed;
    for (Flow* b = node->firstFlow; b; b = b->nextOut)
      if (IsPlainFlowOf(b, service)) reach(b->to);
  };

  reach(flow->to);
  for (;;) {
    while (queued > 0) look(queue[--queued]);
    if (!spilled) break;
    spilled = false;
    for (FlowNode* n = map.flowSet->firstNode; n; n = n->next) {
      if (n->mark != kQueued) continue;
      if (queued < kQueueCapacity)
        queue[queued++] = n;
      else
        spilled = true;
    }
  }
  return termini;
}

FlowNode* FirstTerminus(CMap& map, Flow* flow) {
  if (!map.flowSet || !flow) return nullptr;
  for (FlowNode* n = map.flowSet->firstNode; n; n = n->next) n->mark = kUnmarked;
  MarkTermini(map, flow);
  return NextTerminus(map);
}

FlowNode* NextTerminus(CMap& map) {
  if (!map.flowSet) return nullptr;
  for (FlowNode* n = map.flowSet->firstNode; n; n = n->next) {
    if (n->mark == kTerminus) {
      n->mark = kPassed;
      return n;
    }
  }
  return nullptr;
}
