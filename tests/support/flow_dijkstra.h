// The textbook answer to the route search, for checking it and as a benchmark anchor:
// Dijkstra's algorithm with a binary heap over the graph whose vertices are the flows
// (a flow's label is the state on leaving its `from` node) plus one vertex for the
// arrival. Costs are pairs compared lexicographically: (time, changes) for the
// quickest route, (changes, time) for the fewest changes. It follows the same rules
// (no change at an unnamed point, no transfer onto a walking link, walking on from one
// walking link to the next a change without a transfer, avoided lines
// never used) but none of the search's own code.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/map.h"

class FlowDijkstra {
 public:
  struct Result {
    bool found = false;
    int64_t time = 0;
    int64_t changes = 0;
  };

  // Indexes the map's flow graph; the map must stay loaded and unchanged except for
  // the lines' avoided flags, which are read at each Solve.
  explicit FlowDijkstra(const CMap& map) {
    if (!map.flowSet) return;
    std::unordered_map<const FlowNode*, int> nodeIndex;
    for (const FlowNode* n = map.flowSet->firstNode; n; n = n->next) {
      nodeIndex[n] = static_cast<int>(nodes_.size());
      nodes_.push_back(n);
    }
    out_.resize(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
      for (const Flow* f = nodes_[i]->firstFlow; f; f = f->nextOut) {
        out_[i].push_back(static_cast<int>(flows_.size()));
        flows_.push_back(f);
      }
    }
    to_.resize(flows_.size());
    for (size_t i = 0; i < flows_.size(); ++i) to_[i] = nodeIndex[flows_[i]->to];
    label_.resize(flows_.size() + 1);
  }

  int NodeIndexOf(const FlowNode* node) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
      if (nodes_[i] == node) return static_cast<int>(i);
    return -1;
  }

  Result Solve(const FlowNode* start, const FlowNode* end, int criterion, int32_t transferTime) {
    return Solve(NodeIndexOf(start), NodeIndexOf(end), criterion, transferTime);
  }

  // Node indices are positions in the node list.
  Result Solve(int start, int end, int criterion, int32_t transferTime) {
    Result result;
    if (start < 0 || end < 0 || start == end || (criterion != 0 && criterion != 1)) return result;
    const Key kUnreached{INT64_MAX, INT64_MAX};
    std::fill(label_.begin(), label_.end(), kUnreached);
    const int arrival = static_cast<int>(flows_.size());
    using Entry = std::pair<Key, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
    for (int f : out_[start]) {
      if (Avoided(f)) continue;
      label_[f] = {0, 0};
      heap.push({label_[f], f});
    }
    while (!heap.empty()) {
      auto [key, a] = heap.top();
      heap.pop();
      if (key != label_[a]) continue;
      if (a == arrival) {
        result.found = true;
        result.time = criterion == 0 ? key.first : key.second;
        result.changes = criterion == 0 ? key.second : key.first;
        return result;
      }
      const Flow* flow = flows_[a];
      const int64_t time = (criterion == 0 ? key.first : key.second) + flow->travelTime;
      const int64_t changes = criterion == 0 ? key.second : key.first;
      const int n = to_[a];
      if (n == end) Relax(arrival, criterion, time, changes, heap);
      const bool named = nodes_[n]->location->name != nullptr;
      for (int b : out_[n]) {
        const Flow* next = flows_[b];
        const bool continues = flow->serviceOut == next->serviceIn;
        if ((!continues && !named) || Avoided(b)) continue;
        const bool change = !continues && next->frequency != 0;
        // From one walking link onto another: a change, though with no wait.
        const auto walk = [](const Flow* f) {
          return f->frequency == 0 && f->serviceIn == f->serviceOut;
        };
        const bool walkOn = !continues && walk(flow) && walk(next);
        Relax(b, criterion, time + (change ? transferTime : 0),
              changes + (change || walkOn ? 1 : 0), heap);
      }
    }
    return result;
  }

  size_t nodeCount() const { return nodes_.size(); }
  const FlowNode* node(size_t i) const { return nodes_[i]; }

 private:
  using Key = std::pair<int64_t, int64_t>;

  bool Avoided(int f) const { return flows_[f]->line && flows_[f]->line->avoided; }

  template <typename Heap>
  void Relax(int f, int criterion, int64_t time, int64_t changes, Heap& heap) {
    Key key = criterion == 0 ? Key{time, changes} : Key{changes, time};
    if (key < label_[f]) {
      label_[f] = key;
      heap.push({key, f});
    }
  }

  std::vector<const FlowNode*> nodes_;
  std::vector<const Flow*> flows_;
  std::vector<std::vector<int>> out_;
  std::vector<int> to_;
  std::vector<Key> label_;
};
