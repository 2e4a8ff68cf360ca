#include "database/search_graph.h"

#include <algorithm>
#include <utility>

#include "platform/spent_pages.h"

uint32_t SearchGraph::IndexOf(const FlowNode* node) const {
  auto it = std::lower_bound(nodes.begin(), nodes.end(), node,
                             [](const FlowNode* entry, const FlowNode* n) { return entry < n; });
  return it != nodes.end() && *it == node ? static_cast<uint32_t>(it - nodes.begin()) : UINT32_MAX;
}

namespace {

// Line record -> index in one flat open-addressed table; a map has at most some
// hundreds of lines, so it stays in the cache.
class LineIndex {
 public:
  LineIndex() { Resize(64); }

  // The index already given to `key`, or `value` given to it now.
  uint32_t Add(const Line* key, uint32_t value) {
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
    const Line* key;
    uint32_t value;
  };

  size_t Hash(const Line* key) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) >> 2) * 0x9E3779B97F4A7C15ull >>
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

void SearchGraphBuilder::Begin(const FlowSet* set, size_t flows) {
  graph_ = std::make_unique<SearchGraph>();
  graph_->source = set;
  noted_.clear();
  noted_.reserve(flows);
}

uint32_t SearchGraphBuilder::AddNode(FlowNode* node, bool named) {
  graph_->nodes.push_back(node);
  graph_->named.push_back(named ? 1 : 0);
  return static_cast<uint32_t>(graph_->nodes.size() - 1);
}

void SearchGraphBuilder::AddFlow(uint32_t from, uint32_t to, Flow* record) {
  const uintptr_t distance =
      reinterpret_cast<uintptr_t>(record) - reinterpret_cast<uintptr_t>(graph_->source);
  noted_.push_back(Noted{from, to, static_cast<uint32_t>(distance / 4)});
}

std::unique_ptr<SearchGraph> SearchGraphBuilder::Finish() {
  std::unique_ptr<SearchGraph> graph = std::move(graph_);
  LargeVector<Noted> noted = std::move(noted_);
  if (!graph) return nullptr;
  const size_t nodeCount = graph->nodes.size(), flowCount = noted.size();
  // Indices are 32 bits; a graph past that is left to the records' sweep.
  if (nodeCount >= UINT32_MAX || flowCount >= UINT32_MAX - 1) {
    graph->searchable = false;
    return graph;
  }
  // IndexOf looks nodes up by address; the arena places them in that order.
  if (!std::is_sorted(graph->nodes.begin(), graph->nodes.end())) graph->searchable = false;

  // A counting sort by source: a node's flows keep the order they were read in.
  graph->firstOut.assign(nodeCount + 1, 0);
  for (const Noted& n : noted) ++graph->firstOut[n.from + 1];
  for (size_t i = 0; i < nodeCount; ++i) graph->firstOut[i + 1] += graph->firstOut[i];
  LargeVector<uint32_t> cursor(graph->firstOut.begin(), graph->firstOut.end() - 1);
  graph->flows.resize(flowCount);
  graph->recordAt.resize(flowCount);
  const uintptr_t base = reinterpret_cast<uintptr_t>(graph->source);
  LineIndex lineIndex;
  const Line* lastLine = nullptr;
  uint32_t lastLineIndex = SearchGraph::kNoLine;
  constexpr size_t kAhead = 16;  // flows whose places are asked for before they are written
  // The notes are read once, in order: the pages behind go back as the graph fills,
  // so the two are not held whole at once. Only a block of its own may be cut so.
  const bool spendNotes = noted.capacity() * sizeof(Noted) >= kLargeBlockBytes;
  constexpr size_t kSpentChunk = size_t{1} << 16;  // notes between two give-backs
  const void* spent = noted.data();
  for (size_t k = 0; k < flowCount; ++k) {
    if (spendNotes && k % kSpentChunk == 0) spent = ReleaseSpentPages(spent, noted.data() + k);
    const Noted& n = noted[k];
    if (k + kAhead < flowCount) {
      // Where a flow goes is anywhere in the arrays: waiting for each place in turn
      // was most of this loop.
      const uint32_t later = cursor[noted[k + kAhead].from];
      __builtin_prefetch(&graph->flows[later], 1);
      __builtin_prefetch(&graph->recordAt[later], 1);
    }
    Flow* f = reinterpret_cast<Flow*>(base + uintptr_t{n.record} * 4);
    const uint32_t at = cursor[n.from]++;
    // Made here and stored whole: its place in the array is anywhere, and setting
    // the bit fields in place would first wait for that memory to be read.
    SearchFlow flow;
    flow.to = n.to;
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
        const uint32_t next = static_cast<uint32_t>(graph->lines.size());
        lastLineIndex = lineIndex.Add(line, next) & SearchGraph::kNoLine;
        if (lastLineIndex == next) graph->lines.push_back(line);
      }
    }
    flow.line = lastLineIndex;
    if (f->travelTime < 0) graph->searchable = false;
    graph->totalTravelTime += f->travelTime;
    graph->flows[at] = flow;
    graph->recordAt[at] = n.record;
  }
  if (graph->totalTravelTime >= INT32_MAX) graph->searchable = false;
  return graph;
}
