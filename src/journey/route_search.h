// The journey search over the flow graph of the loaded timetable variant. The result
// stays in the graph: a chain of flows through `routeLink`, starting at the start
// node's `bestFlow`; the end node's `bestTime` (tenths of a minute, transfers
// included) and `bestChanges` describe it. The walk (route_walk.h) reads it.
// Main thread only. Nothing is allocated: all state lives in the graph's records
// (the flows' labels and routeLink, the nodes' best fields; the nodes' `mark` is
// scratch during the search and left at 0).
#pragma once

#include <cstdint>

#include "database/map_records.h"

class CMap;

inline constexpr int kQuickestRoute = 0;  // least time, then fewest changes
inline constexpr int kFewestChanges = 1;  // fewest changes, then least time

// The "not reached" value of every label.
inline constexpr int32_t kInfiniteLabel = INT32_MAX;

// Boarding `next` after `flow` rides on: the same service, or its through-running.
inline bool Continues(const Flow* flow, const Flow* next) {
  return flow->serviceOut == next->serviceIn;
}

// A walking link: a plain hop (not through-running glue) boarded without a wait.
inline bool IsWalk(const Flow* flow) {
  return flow->frequency == 0 && flow->serviceIn == flow->serviceOut;
}

// Walking on from one walking link onto the next counts as a change (with no transfer
// time): links join every pair of neighbouring stops, and free chains of them would
// carry a "no change" journey across a town on foot.
inline bool WalksOn(const Flow* flow, const Flow* next) {
  return !Continues(flow, next) && IsWalk(flow) && IsWalk(next);
}

inline bool IsAvoided(const Flow* flow) { return flow->line && flow->line->avoided; }

inline bool IsNamed(const FlowNode* node) { return node->location && node->location->name; }

// Finds the route from the map's startLocation to its endLocation with the given
// criterion (kQuickestRoute or kFewestChanges; any other value finds nothing).
// Returns 1 and sets routeValid when a route was found, else 0. Any earlier route is
// gone afterwards, unless the map has no variant, when nothing changes.
int FindRoute(CMap& map, int criterion);
