#include "journey/label_search.h"

#include <algorithm>

#include "journey/route_search.h"

namespace {

// The sweep spreads a flow at its own position, in the same sweep when it comes
// after the flow that relabelled it and in the next sweep otherwise.
uint64_t SpreadOrder(uint64_t predecessorOrder, uint32_t flow) {
  const uint64_t sweep = predecessorOrder >> 32;
  const uint32_t position = static_cast<uint32_t>(predecessorOrder);
  return ((flow > position ? sweep : sweep + 1) << 32) | flow;
}

bool IsWalk(const SearchFlow& flow) { return flow.walking && flow.serviceIn == flow.serviceOut; }

}  // namespace

bool LabelSearch::Applies(const SearchGraph& graph, int32_t transferTime) {
  if (!graph.searchable || transferTime < 0) return false;
  // An optimal chain uses each flow at most once, so no label passes this.
  const int64_t largest = graph.totalTravelTime + int64_t{graph.flowCount()} * transferTime;
  return largest < INT32_MAX;
}

void LabelSearch::Prepare(const SearchGraph& graph) {
  const size_t flows = graph.flowCount(), nodes = graph.nodeCount();
  if (flows_.size() != flows || nodes_.size() != nodes || epoch_ >= UINT32_MAX - 2) {
    flows_.assign(flows, FlowLabel{});
    nodes_.assign(nodes, NodeLabel{});
    epoch_ = 0;
  }
  epoch_ += 2;
  const std::vector<const Line*>& lines = graph.Lines();
  avoided_.resize(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) avoided_[i] = lines[i]->avoided ? 1 : 0;
  heap_.clear();
}

// A 4-ary heap on (key, order) as one 128-bit number: half the depth of a binary
// heap and one compare per step; popping is most of a search's time.
void LabelSearch::Push(uint64_t key, uint64_t order) {
  const Priority entry = (Priority{key} << 64) | order;
  size_t i = heap_.size();
  heap_.push_back(entry);
  while (i > 0) {
    const size_t parent = (i - 1) / 4;
    if (heap_[parent] <= entry) break;
    heap_[i] = heap_[parent];
    i = parent;
  }
  heap_[i] = entry;
}

// Fills the root's place with `entry`, moving it down to where it belongs.
void LabelSearch::SiftDown(Priority entry) {
  Priority* h = heap_.data();
  const size_t n = heap_.size();
  size_t i = 0;
  for (;;) {
    const size_t first = 4 * i + 1;
    if (first >= n) break;
    // The least child chosen without branches: which one it is cannot be predicted.
    size_t best = first;
    Priority least = h[first];
    const size_t end = first + 4 < n ? first + 4 : n;
    for (size_t c = first + 1; c < end; ++c) {
      const Priority value = h[c];
      const bool less = value < least;
      best = less ? c : best;
      least = less ? value : least;
    }
    if (least >= entry) break;
    h[i] = least;
    i = best;
  }
  h[i] = entry;
}

void LabelSearch::PopTop() {
  const Priority last = heap_.back();
  heap_.pop_back();
  if (!heap_.empty()) SiftDown(last);
}

void LabelSearch::Run(const SearchGraph& graph, uint32_t start, uint32_t target, int criterion,
                      int32_t transferTime) {
  Prepare(graph);
  quickest_ = criterion == kQuickestRoute;
  const uint64_t transfer = static_cast<uint32_t>(transferTime);
  // A change adds the transfer time and one change, packed like the labels.
  const uint64_t changeKey = quickest_ ? (transfer << 32) | 1 : (uint64_t{1} << 32) | transfer;
  // Walking on from one walking link to the next: a change without the transfer time.
  const uint64_t walkOnKey = quickest_ ? 1 : uint64_t{1} << 32;
  const int timeShift = quickest_ ? 32 : 0;
  const uint32_t labelled = epoch_, settled = epoch_ + 1;
  const SearchFlow* flows = graph.Flows().data();
  const uint32_t* firstOut = graph.firstOut.data();

  // No arrival ties with the start's own label (order 0).
  nodes_[start] = NodeLabel{0, 0, epoch_, kNone};
  for (uint32_t f = firstOut[start]; f < firstOut[start + 1]; ++f) {
    if (flows[f].line != SearchGraph::kNoLine && avoided_[flows[f].line]) continue;
    flows_[f] = FlowLabel{0, 0, labelled, kNone};
    Push(0, f);
  }

  while (!heap_.empty()) {
    const HeapEntry top = Top();
    const uint32_t a = top.Flow();
    if (flows_[a].stamp == settled) {  // an older, worse entry
      PopTop();
      continue;
    }
    // Arrivals at the target from here on are worse than its best (equal ones are
    // still taken in, for an earlier order may win).
    if (target != kNone && nodes_[target].stamp == epoch_ && top.key > nodes_[target].key) break;
    flows_[a].stamp = settled;
    // The first label spread from here takes the top's place: it sinks far less deep
    // than the heap's last entry would. Every spread label comes after the top.
    bool topReplaced = false;

    const SearchFlow& from = flows[a];
    const uint64_t arrival = top.key + (uint64_t{static_cast<uint32_t>(from.travelTime)} << timeShift);
    const uint32_t n = from.to;
    const uint64_t order = top.order + 1;
    NodeLabel& node = nodes_[n];
    if (node.stamp != epoch_ || arrival < node.key || (arrival == node.key && order < node.order))
      node = NodeLabel{arrival, order, epoch_, a};

    const bool named = graph.named[n] != 0;
    for (uint32_t b = firstOut[n], last = firstOut[n + 1]; b < last; ++b) {
      const SearchFlow& next = flows[b];
      const bool continues = from.serviceOut == next.serviceIn;
      // Changing service needs a platform: never at a bend or junction.
      if (!continues && !named) continue;
      if (next.line != SearchGraph::kNoLine && avoided_[next.line]) continue;
      // A walking link is boarded without waiting and is no change, unless it follows
      // another (route_search.h, WalksOn).
      const uint64_t key = continues        ? arrival
                           : !next.walking  ? arrival + changeKey
                           : IsWalk(from) && IsWalk(next) ? arrival + walkOnKey
                                                          : arrival;
      FlowLabel& label = flows_[b];
      if (label.stamp == settled) continue;
      if (label.stamp == labelled &&
          !(key < label.key || (key == label.key && order < label.predOrder)))
        continue;
      label = FlowLabel{key, order, labelled, a};
      if (topReplaced) {
        Push(key, SpreadOrder(top.order, b));
      } else {
        SiftDown((Priority{key} << 64) | SpreadOrder(top.order, b));
        topReplaced = true;
      }
    }
    if (!topReplaced) PopTop();
  }
}

LabelSearch& SharedLabelSearch() {
  static LabelSearch search;
  return search;
}
