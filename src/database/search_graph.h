// A compact copy of the loaded variant's flow graph, made by the loader for the
// searches: nodes and flows are numbered in list order (a node's flows are
// contiguous, in the order of its `nextOut` chain), so a search walks plain arrays
// instead of the records' links. It never changes while the model lives; the lines'
// `avoided` flags are read through `lines` at each search. The map keeps it beside the
// model (`CMap::searchGraph`) and drops it with the model. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "database/map_records.h"
#include "platform/large_block.h"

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
  LargeVector<uint32_t> firstOut;
  std::vector<uint8_t> named;      // per node: its location has a name (a change is possible)
  std::vector<FlowNode*> nodes;    // per node: the record it copies, in ascending address
  LargeVector<SearchFlow> flows;
  // Per flow: the record it copies, as its distance from `source` in 4-byte units
  // (half a pointer; both lie in the arena, the set first).
  LargeVector<uint32_t> recordAt;
  std::vector<const Line*> lines;  // the lines the flows use, first use first
  // False when a travel time is negative, the times could add up past 32 bits, or the
  // graph outgrows its indices; a search then keeps to the records' own sweep.
  bool searchable = true;
  int64_t totalTravelTime = 0;  // sum over all flows (all 0 or more when searchable)

  uint32_t nodeCount() const { return static_cast<uint32_t>(nodes.size()); }
  uint32_t flowCount() const { return static_cast<uint32_t>(flows.size()); }
  Flow* record(uint32_t flow) const {
    return reinterpret_cast<Flow*>(reinterpret_cast<uintptr_t>(source) + uintptr_t{recordAt[flow]} * 4);
  }
  // The index of a node record, or UINT32_MAX when it is not in this graph.
  uint32_t IndexOf(const FlowNode* node) const;
};

// Made by the loader as it reads: each node as it is created (in list order), each
// flow as it is placed; Finish sorts the flows by their `from` node, keeping read
// order within a node, which is the order of its `nextOut` chain. Nothing is noted
// per flow: the loader places nodes and flows one after another in the arena, so
// where each flow lies follows from how many nodes came before it, and its nodes'
// indices wait in its own route search state (unused until a search, cleared by
// Finish). The flows' records follow the set's in the arena. Vectors throw
// std::bad_alloc when memory is short (the loader reports that as any other
// allocation failure).
class SearchGraphBuilder {
 public:
  void Begin(const FlowSet* set);
  // The node's index.
  uint32_t AddNode(FlowNode* node, bool named);
  // A flow placed right after the node or flow added last, between those nodes.
  void AddFlow(uint32_t from, uint32_t to, Flow* record);
  // The graph of everything added; the builder is empty afterwards.
  std::unique_ptr<SearchGraph> Finish();

 private:
  std::unique_ptr<SearchGraph> graph_;
  std::vector<uint32_t> flowsBefore_;  // per node: flows added before it
  uintptr_t next_ = 0;                  // where the next node or flow should lie
  size_t flowCount_ = 0;
  bool adjacent_ = true;  // every record lay where expected
};
