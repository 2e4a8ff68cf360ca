#include "database/search_graph.h"

#include <vector>

uint32_t SearchGraph::IndexOf(const FlowNode* node) const {
  const uintptr_t at = reinterpret_cast<uintptr_t>(node), first = reinterpret_cast<uintptr_t>(firstNode);
  if (!node || at < first) return UINT32_MAX;
  const uintptr_t offset = at - first;
  const uintptr_t index = offset / sizeof(FlowNode);
  return offset % sizeof(FlowNode) == 0 && index < nodeCount() ? static_cast<uint32_t>(index)
                                                                : UINT32_MAX;
}

void SearchGraph::MakeCopy() const {
  const uint32_t count = flowCount();
  flows_.resize(count);
  lines_.clear();
  // Flows name their line by id and an id finds one record, so the id indexes it.
  std::vector<uint32_t> indexOfId(dab::kMaxLineId + 1, kNoLine);
  for (uint32_t i = 0; i < count; ++i) {
    const Flow& f = firstFlow[i];
    SearchFlow flow;
    flow.to = IndexOf(f.to);
    flow.travelTime = f.travelTime;
    flow.serviceIn = f.serviceIn;
    flow.serviceOut = f.serviceOut;
    flow.walking = f.frequency == 0 ? 1 : 0;
    uint32_t lineIndex = kNoLine;
    if (const Line* line = f.line) {
      uint32_t& known = indexOfId[static_cast<uint32_t>(line->id) % (dab::kMaxLineId + 1)];
      // A line the loader did not find by its id (none today) still gets its own entry.
      if (known == kNoLine || lines_[known] != line) {
        known = static_cast<uint32_t>(lines_.size());
        lines_.push_back(line);
      }
      lineIndex = known;
    }
    flow.line = lineIndex;
    flows_[i] = flow;
  }
}
