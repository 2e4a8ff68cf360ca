// A compact copy of the loaded variant's flow graph, made once at load for the
// searches: nodes and flows are numbered in list order (a node's flows are
// contiguous, in the order of its `nextOut` chain), so a search walks plain arrays
// instead of the records' pointers. It never changes while the model lives; the
// lines' `avoided` flags are read through `lines` at each search. The graphs are kept
// by their variant, beside the model: made when a map is loaded, dropped when it is
// released. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "database/map_records.h"

struct SearchFlow {
  uint32_t to;          // node index
  int32_t travelTime;   // tenths of a minute
  int32_t serviceIn;
  int32_t serviceOut;
  uint32_t line : 31;   // index into SearchGraph::lines; kNoLine when the flow has none
  uint32_t walking : 1;  // frequency 0: boarding it after another service is no change
};
static_assert(sizeof(SearchFlow) == 20, "five words a flow");

struct SearchGraph {
  static constexpr uint32_t kNoLine = 0x7FFFFFFF;

  const FlowSet* source = nullptr;  // the variant it copies
  // Node i's flows are flows[firstOut[i]] .. flows[firstOut[i + 1] - 1].
  std::vector<uint32_t> firstOut;
  std::vector<uint8_t> named;      // per node: its location has a name (a change is possible)
  std::vector<FlowNode*> nodes;    // per node: the record it copies
  std::vector<SearchFlow> flows;
  std::vector<Flow*> records;      // per flow: the record it copies
  std::vector<const Line*> lines;  // the lines the flows use, first use first
  // False when a travel time is negative, the times could add up past 32 bits, or the
  // graph outgrows its indices; a search then keeps to the records' own sweep.
  bool searchable = true;
  int64_t totalTravelTime = 0;  // sum over all flows (all 0 or more when searchable)

  uint32_t nodeCount() const { return static_cast<uint32_t>(nodes.size()); }
  uint32_t flowCount() const { return static_cast<uint32_t>(flows.size()); }
  // The index of a node record, or UINT32_MAX when it is not in this graph.
  uint32_t IndexOf(const FlowNode* node) const;

 private:
  friend std::unique_ptr<SearchGraph> BuildSearchGraph(const FlowSet*, size_t, size_t);
  std::vector<std::pair<const FlowNode*, uint32_t>> byRecord_;  // sorted by address
};

// Copies the variant's graph; null for a null set. The expected counts (the loader's)
// only size the arrays. Throws std::bad_alloc when memory is short (the loader reports
// that as any other allocation failure).
std::unique_ptr<SearchGraph> BuildSearchGraph(const FlowSet* set, size_t expectedNodes = 0,
                                              size_t expectedFlows = 0);

// Makes and keeps the graph of a variant just loaded (nothing for null).
void AttachSearchGraph(const FlowSet* set, size_t expectedNodes = 0, size_t expectedFlows = 0);
// Drops it, before the variant's records are given back.
void DetachSearchGraph(const FlowSet* set);
// The graph kept for the variant, or null.
const SearchGraph* SearchGraphOf(const FlowSet* set);
