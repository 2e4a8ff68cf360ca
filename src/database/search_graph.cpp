#include "database/search_graph.h"

#include <algorithm>
#include <unordered_map>

uint32_t SearchGraph::IndexOf(const FlowNode* node) const {
  auto it = std::lower_bound(byRecord_.begin(), byRecord_.end(), node,
                             [](const auto& entry, const FlowNode* n) { return entry.first < n; });
  return it != byRecord_.end() && it->first == node ? it->second : UINT32_MAX;
}

std::unique_ptr<SearchGraph> BuildSearchGraph(const FlowSet* set) {
  if (!set) return nullptr;
  auto graph = std::make_unique<SearchGraph>();
  graph->source = set;
  std::unordered_map<const FlowNode*, uint32_t> nodeIndex;
  std::unordered_map<const Line*, uint32_t> lineIndex;
  size_t flowCount = 0;
  for (FlowNode* n = set->firstNode; n; n = n->next) {
    nodeIndex.emplace(n, static_cast<uint32_t>(graph->nodes.size()));
    graph->nodes.push_back(n);
    for (const Flow* f = n->firstFlow; f; f = f->nextOut) ++flowCount;
  }
  // Indices are 32 bits; a graph past that is left to the records' sweep.
  if (graph->nodes.size() >= UINT32_MAX || flowCount >= UINT32_MAX) {
    graph->searchable = false;
    return graph;
  }
  graph->firstOut.reserve(graph->nodes.size() + 1);
  graph->named.reserve(graph->nodes.size());
  graph->flows.reserve(flowCount);
  graph->records.reserve(flowCount);
  for (FlowNode* n : graph->nodes) {
    graph->firstOut.push_back(static_cast<uint32_t>(graph->flows.size()));
    graph->named.push_back(n->location && n->location->name ? 1 : 0);
    for (Flow* f = n->firstFlow; f; f = f->nextOut) {
      SearchFlow flow{};
      auto to = nodeIndex.find(f->to);
      // A flow into a node outside the list cannot be searched the same way.
      if (to == nodeIndex.end()) graph->searchable = false;
      flow.to = to == nodeIndex.end() ? 0 : to->second;
      flow.travelTime = f->travelTime;
      flow.serviceIn = f->serviceIn;
      flow.serviceOut = f->serviceOut;
      flow.walking = f->frequency == 0 ? 1 : 0;
      flow.line = SearchGraph::kNoLine;
      if (f->line) {
        // More lines than an index can hold are left to the records' sweep.
        if (graph->lines.size() >= SearchGraph::kNoLine) graph->searchable = false;
        auto [it, added] = lineIndex.emplace(f->line, static_cast<uint32_t>(graph->lines.size()));
        if (added) graph->lines.push_back(f->line);
        flow.line = it->second & SearchGraph::kNoLine;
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

void AttachSearchGraph(const FlowSet* set) {
  if (!set) return;
  std::unique_ptr<SearchGraph> graph = BuildSearchGraph(set);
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
