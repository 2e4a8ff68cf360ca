// The label-setting route search: Dijkstra's algorithm over the flows of a
// SearchGraph, labels compared as the route search compares them ((time, changes)
// for the quickest route, (changes, time) for the fewest changes), each flow settled
// once. Among equal labels it keeps the one the list-order sweep keeps (the one the
// sweep would have found first), so the routes are the sweep's own, ties included:
// every label also carries the sweep and list position at which the sweep would
// spread it, and an equal label wins only when its predecessor comes sooner.
//
// Nothing is written to the map's records; results are read back by node and flow
// index. The scratch is kept between runs (no allocation once sized). Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "database/search_graph.h"

class LabelSearch {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // True when this search gives the sweep's answers on `graph` with this transfer
  // time: no negative times, and no label can pass 32 bits.
  static bool Applies(const SearchGraph& graph, int32_t transferTime);

  // Searches from node `start` with criterion kQuickestRoute or kFewestChanges. With a
  // `target` node it stops once that node's best label is final (other labels may be
  // left unfinished); with kNone it settles everything reachable. Flows of lines whose
  // `avoided` is set are never used. Expects Applies().
  void Run(const SearchGraph& graph, uint32_t start, uint32_t target, int criterion,
           int32_t transferTime);

  // Results of the last run, by node index: reached (a finite best label; the start
  // node always is), its best time and changes, and the flow that arrives with them
  // (kNone for the start node).
  bool Reached(uint32_t node) const { return nodes_[node].stamp == epoch_; }
  int32_t BestTime(uint32_t node) const { return Time(nodes_[node].key); }
  int32_t BestChanges(uint32_t node) const { return Changes(nodes_[node].key); }
  uint32_t BestFlow(uint32_t node) const { return nodes_[node].flow; }
  // By flow index, for flows on a best chain: the label on leaving its `from` node and
  // the flow it was reached from (kNone for a flow leaving the start).
  int32_t LabelTime(uint32_t flow) const { return Time(flows_[flow].key); }
  int32_t LabelChanges(uint32_t flow) const { return Changes(flows_[flow].key); }
  uint32_t Predecessor(uint32_t flow) const { return flows_[flow].pred; }

 private:
  struct HeapEntry {
    uint64_t key;
    uint64_t order;  // (sweep << 32) | flow index: when the sweep would spread it
    uint32_t Flow() const { return static_cast<uint32_t>(order); }
  };
  __extension__ typedef unsigned __int128 Priority;  // key << 64 | order

  void Prepare(const SearchGraph& graph);
  int32_t Time(uint64_t key) const {
    return static_cast<int32_t>(quickest_ ? key >> 32 : key & 0xFFFFFFFFu);
  }
  int32_t Changes(uint64_t key) const {
    return static_cast<int32_t>(quickest_ ? key & 0xFFFFFFFFu : key >> 32);
  }
  void Push(uint64_t key, uint64_t order);
  HeapEntry Top() const {
    return {static_cast<uint64_t>(heap_.front() >> 64), static_cast<uint64_t>(heap_.front())};
  }
  void SiftDown(Priority entry);
  void PopTop();

  bool quickest_ = true;
  // A flow's stamp is epoch_ while labelled and epoch_ + 1 once settled; older stamps
  // mean "not reached in this run", so nothing is cleared between runs.
  uint32_t epoch_ = 0;
  // What a search keeps per flow and per node, each in one record: a relabelling then
  // waits for memory once, not once per field.
  struct FlowLabel {
    uint64_t key;        // (time, changes) packed in the criterion's order
    uint64_t predOrder;  // the predecessor's order + 1; 0 for a start flow
    uint32_t stamp;
    uint32_t pred;
  };
  struct NodeLabel {
    uint64_t key;
    uint64_t order;  // the arriving flow's order + 1; 0 at the start
    uint32_t stamp;
    uint32_t flow;
  };
  std::vector<FlowLabel> flows_;
  std::vector<NodeLabel> nodes_;
  std::vector<uint8_t> avoided_;     // per graph line
  std::vector<Priority> heap_;
};

// The one search scratch of the program (the searches run on the main thread only).
LabelSearch& SharedLabelSearch();
