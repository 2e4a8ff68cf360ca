// The loaded variant's flow graph as the searches walk it. The loader places the flow
// records in graph order: nodes one after another in list order, and each node's
// flows in one run, in the order of its `nextOut` chain, the runs in node order. A
// node's and a flow's index is then its place, and a node's flows are
// records(firstOut[i]) .. records(firstOut[i + 1] - 1). The searches read a compact
// copy of the fields they need (`Flows`), made on the first search: a map that is only
// looked at never pays for it. It never changes while the model lives; the lines'
// `avoided` flags are read through `Lines` at each search. The map keeps it beside the
// model (`CMap::searchGraph`) and drops it with the model. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "database/database_format.h"
#include "database/map_records.h"
#include "platform/large_block.h"

struct SearchFlow {
  uint32_t to;          // node index
  int32_t travelTime;   // tenths of a minute
  int32_t serviceIn;
  int32_t serviceOut;
  uint32_t line : 31;   // index into SearchGraph::Lines(); kNoLine when the flow has none
  uint32_t walking : 1;  // frequency 0: boarding it after another service is no change
};
static_assert(sizeof(SearchFlow) == 20, "five words a flow");

struct SearchGraph {
  static constexpr uint32_t kNoLine = 0x7FFFFFFF;
  // Flows refer to lines by id, and an id finds one record, so the index never fills.
  static_assert(dab::kMaxLineId < kNoLine);

  const FlowSet* source = nullptr;  // the variant it describes
  FlowNode* firstNode = nullptr;    // node i is firstNode[i]
  Flow* firstFlow = nullptr;        // flow f is firstFlow[f]
  // Node i's flows are f = firstOut[i] .. firstOut[i + 1] - 1; nodeCount() + 1 entries.
  LargeVector<uint32_t> firstOut;
  std::vector<uint8_t> named;  // per node: its location has a name (a change is possible)
  // False when a travel time is negative or the times could add up past 32 bits; a
  // search then keeps to the records' own sweep.
  bool searchable = true;
  int64_t totalTravelTime = 0;  // sum over all flows (all 0 or more when searchable)

  uint32_t nodeCount() const { return static_cast<uint32_t>(named.size()); }
  uint32_t flowCount() const { return firstOut.empty() ? 0 : firstOut.back(); }
  FlowNode* node(uint32_t index) const { return firstNode + index; }
  Flow* record(uint32_t flow) const { return firstFlow + flow; }
  // The index of a node record, or UINT32_MAX when it is not in this graph.
  uint32_t IndexOf(const FlowNode* node) const;

  // The searches' copy of every flow, by index, and the lines it refers to (first use
  // first); made when first asked for.
  const LargeVector<SearchFlow>& Flows() const {
    if (flows_.size() != flowCount()) MakeCopy();
    return flows_;
  }
  const std::vector<const Line*>& Lines() const {
    Flows();
    return lines_;
  }

 private:
  void MakeCopy() const;

  mutable LargeVector<SearchFlow> flows_;
  mutable std::vector<const Line*> lines_;
};
