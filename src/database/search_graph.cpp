#include "database/search_graph.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

uint32_t SearchGraph::IndexOf(const FlowNode* node) const {
  auto it = std::lower_bound(nodes.begin(), nodes.end(), node);
  return it != nodes.end() && *it == node ? static_cast<uint32_t>(it - nodes.begin()) : UINT32_MAX;
}

namespace {

// Steps through the arena as the loader filled it: the nodes added before a flow lie
// just before it.
class PlacedFlows {
 public:
  PlacedFlows(uintptr_t first, const std::vector<uint32_t>& flowsBefore)
      : at_(first), flowsBefore_(flowsBefore) {}
  Flow* Next() {
    while (node_ < flowsBefore_.size() && flowsBefore_[node_] == flow_) {
      at_ += sizeof(FlowNode);
      ++node_;
    }
    ++flow_;
    Flow* flow = reinterpret_cast<Flow*>(at_);
    at_ += sizeof(Flow);
    return flow;
  }

 private:
  uintptr_t at_;
  const std::vector<uint32_t>& flowsBefore_;
  size_t node_ = 0;
  uint32_t flow_ = 0;
};

// Where a flow's node indices wait until Finish.
uint32_t FromIndex(const Flow* flow) { return static_cast<uint32_t>(flow->labelTime); }
uint32_t ToIndex(const Flow* flow) { return static_cast<uint32_t>(flow->labelChanges); }

}  // namespace

void SearchGraphBuilder::Begin(const FlowSet* set) {
  graph_ = std::make_unique<SearchGraph>();
  graph_->source = set;
  graph_->firstOut.assign(1, 0);
  flowsBefore_.clear();
  next_ = 0;
  flowCount_ = 0;
  adjacent_ = true;
}

uint32_t SearchGraphBuilder::AddNode(FlowNode* node, bool named) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(node);
  if (next_ != 0 && at != next_) adjacent_ = false;
  next_ = at + sizeof(FlowNode);
  graph_->nodes.push_back(node);
  graph_->named.push_back(named ? 1 : 0);
  graph_->firstOut.push_back(0);  // its out-degree, until Finish sums them up
  flowsBefore_.push_back(static_cast<uint32_t>(flowCount_));
  return static_cast<uint32_t>(graph_->nodes.size() - 1);
}

void SearchGraphBuilder::AddFlow(uint32_t from, uint32_t to, Flow* record) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(record);
  if (at != next_) adjacent_ = false;
  next_ = at + sizeof(Flow);
  record->labelTime = static_cast<int32_t>(from);
  record->labelChanges = static_cast<int32_t>(to);
  ++graph_->firstOut[from + 1];
  ++flowCount_;
}

std::unique_ptr<SearchGraph> SearchGraphBuilder::Finish() {
  std::unique_ptr<SearchGraph> graph = std::move(graph_);
  const std::vector<uint32_t> flowsBefore = std::move(flowsBefore_);
  if (!graph) return nullptr;
  const size_t nodeCount = graph->nodes.size(), flowCount = flowCount_;
  // Indices are 32 bits; a graph past that is left to the records' sweep, and so is
  // one whose records are not where they were expected.
  if (nodeCount >= UINT32_MAX || flowCount >= UINT32_MAX - 1 || !adjacent_) {
    for (FlowNode* node : graph->nodes)
      for (Flow* f = node->firstFlow; f; f = f->nextOut) f->labelTime = f->labelChanges = 0;
    graph->searchable = false;
    graph->firstOut.clear();
    return graph;
  }
  // IndexOf looks nodes up by address: records placed one after another (adjacent_) are
  // in that order.

  // A counting sort by source: a node's flows keep the order they were read in. The
  // records are read in place order, which is read order.
  for (size_t i = 0; i < nodeCount; ++i) graph->firstOut[i + 1] += graph->firstOut[i];
  LargeVector<uint32_t> cursor(graph->firstOut.begin(), graph->firstOut.end() - 1);
  graph->flows.resize(flowCount);
  graph->recordAt.resize(flowCount);
  const uintptr_t base = reinterpret_cast<uintptr_t>(graph->source);
  const uintptr_t first = nodeCount ? reinterpret_cast<uintptr_t>(graph->nodes[0]) : 0;
  PlacedFlows placed(first, flowsBefore), ahead(first, flowsBefore);
  std::unordered_map<const Line*, uint32_t> lineIndex;
  const Line* lastLine = nullptr;
  uint32_t lastLineIndex = SearchGraph::kNoLine;
  constexpr size_t kAhead = 16;  // flows whose places are asked for before they are written
  // Stepping only works out addresses, so it may run past the last flow.
  for (size_t k = 0; k < kAhead; ++k) ahead.Next();
  for (size_t k = 0; k < flowCount; ++k) {
    if (k + kAhead < flowCount) {
      // Where a flow goes is anywhere in the arrays: waiting for each place in turn
      // was most of this loop.
      const uint32_t later = cursor[FromIndex(ahead.Next())];
      __builtin_prefetch(&graph->flows[later], 1);
      __builtin_prefetch(&graph->recordAt[later], 1);
    }
    Flow* f = placed.Next();
    const uint32_t at = cursor[FromIndex(f)]++;
    // Made here and stored whole: its place in the array is anywhere, and setting
    // the bit fields in place would first wait for that memory to be read.
    SearchFlow flow;
    flow.to = ToIndex(f);
    f->labelTime = f->labelChanges = 0;
    flow.travelTime = f->travelTime;
    flow.serviceIn = f->serviceIn;
    flow.serviceOut = f->serviceOut;
    flow.walking = f->frequency == 0 ? 1 : 0;
    const Line* line = f->line;
    // A service's flows come one after another and share their line.
    if (line != lastLine) {
      lastLine = line;
      lastLineIndex = SearchGraph::kNoLine;
      if (line) {
        // More lines than an index can hold are left to the records' sweep.
        if (graph->lines.size() >= SearchGraph::kNoLine) graph->searchable = false;
        const auto [known, added] =
            lineIndex.emplace(line, static_cast<uint32_t>(graph->lines.size()));
        lastLineIndex = known->second & SearchGraph::kNoLine;
        if (added) graph->lines.push_back(line);
      }
    }
    flow.line = lastLineIndex;
    if (f->travelTime < 0) graph->searchable = false;
    graph->totalTravelTime += f->travelTime;
    graph->flows[at] = flow;
    graph->recordAt[at] = static_cast<uint32_t>((reinterpret_cast<uintptr_t>(f) - base) / 4);
  }
  if (graph->totalTravelTime >= INT32_MAX) graph->searchable = false;
  return graph;
}
