#include "database/search_graph.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

uint32_t SearchGraph::IndexOf(const FlowNode* node) const {
  auto it = std::lower_bound(byRecord_.begin(), byRecord_.end(), node,
                             [](const auto& entry, const FlowNode* n) { return entry.first < n; });
  return it != byRecord_.end() && it->first == node ? it->second : UINT32_MAX;
}

namespace {

// Record address -> index in one flat open-addressed table: a node-based map chased
// two or three pointers and divided once per flow, which was most of a large load.
template <typename T>
class AddressIndex {
 public:
  explicit AddressIndex(size_t expected) { Resize(expected); }

  uint32_t Find(const T* key) const {
    for (size_t at = Hash(key);; at = (at + 1) & mask_) {
      if (slots_[at].key == key) return slots_[at].value;
      if (slots_[at].key == nullptr) return UINT32_MAX;
    }
  }
  // The index already given to `key`, or `value` given to it now.
  uint32_t Add(const T* key, uint32_t value) {
    if ((count_ + 1) * 2 > slots_.size()) Resize(slots_.size());
    size_t at = Hash(key);
    for (; slots_[at].key != nullptr; at = (at + 1) & mask_)
      if (slots_[at].key == key) return slots_[at].value;
    slots_[at] = Slot{key, value};
    ++count_;
    return value;
  }

 private:
  struct Slot {
    const T* key;
    uint32_t value;
  };

  size_t Hash(const T* key) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) >> 3) * 0x9E3779B97F4A7C15ull >>
                               shift_);
  }
  // At least twice the entries, so probes stay short.
  void Resize(size_t entries) {
    std::vector<Slot> old = std::move(slots_);
    int bits = 4;
    while ((size_t{1} << bits) < entries * 2) ++bits;
    slots_.assign(size_t{1} << bits, Slot{nullptr, 0});
    mask_ = slots_.size() - 1;
    shift_ = 64 - bits;
    count_ = 0;
    for (const Slot& slot : old)
      if (slot.key) Add(slot.key, slot.value);
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t count_ = 0;
};

}  // namespace

std::unique_ptr<SearchGraph> BuildSearchGraph(const FlowSet* set, size_t expectedNodes,
                                              size_t expectedFlows) {
  if (!set) return nullptr;
  auto graph = std::make_unique<SearchGraph>();
  graph->source = set;
  graph->nodes.reserve(expectedNodes);
  for (FlowNode* n = set->firstNode; n; n = n->next) graph->nodes.push_back(n);
  // Indices are 32 bits; a graph past that is left to the records' sweep.
  if (graph->nodes.size() >= UINT32_MAX) {
    graph->searchable = false;
    return graph;
  }
  AddressIndex<FlowNode> nodeIndex(graph->nodes.size());
  for (uint32_t i = 0; i < graph->nodes.size(); ++i) nodeIndex.Add(graph->nodes[i], i);
  AddressIndex<Line> lineIndex(64);
  graph->firstOut.reserve(graph->nodes.size() + 1);
  graph->named.reserve(graph->nodes.size());
  // The loader's count, when given, spares a walk of every flow only to size these.
  graph->flows.reserve(expectedFlows);
  graph->records.reserve(expectedFlows);
  for (FlowNode* n : graph->nodes) {
    graph->firstOut.push_back(static_cast<uint32_t>(graph->flows.size()));
    graph->named.push_back(n->location && n->location->name ? 1 : 0);
    for (Flow* f = n->firstFlow; f; f = f->nextOut) {
      if (graph->flows.size() >= UINT32_MAX - 1) {
        graph->searchable = false;
        return graph;
      }
      SearchFlow flow{};
      const uint32_t to = nodeIndex.Find(f->to);
      // A flow into a node outside the list cannot be searched the same way.
      if (to == UINT32_MAX) graph->searchable = false;
      flow.to = to == UINT32_MAX ? 0 : to;
      flow.travelTime = f->travelTime;
      flow.serviceIn = f->serviceIn;
      flow.serviceOut = f->serviceOut;
      flow.walking = f->frequency == 0 ? 1 : 0;
      flow.line = SearchGraph::kNoLine;
      if (f->line) {
        // More lines than an index can hold are left to the records' sweep.
        if (graph->lines.size() >= SearchGraph::kNoLine) graph->searchable = false;
        const uint32_t next = static_cast<uint32_t>(graph->lines.size());
        const uint32_t line = lineIndex.Add(f->line, next);
        if (line == next) graph->lines.push_back(f->line);
        flow.line = line & SearchGraph::kNoLine;
      }
      if (f->travelTime < 0) graph->searchable = false;
      graph->totalTravelTime += f->travelTime;
      graph->flows.push_back(flow);
      graph->records.push_back(f);
    }
  }
  graph->firstOut.push_back(static_cast<uint32_t>(graph->flows.size()));
  if (graph->totalTravelTime >= INT32_MAX) graph->searchable = false;
  graph->byRecord_.reserve(graph->nodes.size());
  for (uint32_t i = 0; i < graph->nodes.size(); ++i) graph->byRecord_.emplace_back(graph->nodes[i], i);
  std::sort(graph->byRecord_.begin(), graph->byRecord_.end());
  return graph;
}

namespace {

std::unordered_map<const FlowSet*, std::unique_ptr<SearchGraph>>& Graphs() {
  static std::unordered_map<const FlowSet*, std::unique_ptr<SearchGraph>> graphs;
  return graphs;
}

}  // namespace

void AttachSearchGraph(const FlowSet* set, size_t expectedNodes, size_t expectedFlows) {
  if (!set) return;
  std::unique_ptr<SearchGraph> graph = BuildSearchGraph(set, expectedNodes, expectedFlows);
  Graphs()[set] = std::move(graph);
}

void DetachSearchGraph(const FlowSet* set) {
  if (set) Graphs().erase(set);
}

const SearchGraph* SearchGraphOf(const FlowSet* set) {
  if (!set) return nullptr;
  auto it = Graphs().find(set);
  // A graph is only good for the records it was copied from.
  if (it == Graphs().end() || it->second->nodes.empty() != (set->firstNode == nullptr) ||
      (set->firstNode && it->second->nodes.front() != set->firstNode))
    return nullptr;
  return it->second.get();
}
