// The two traces along one service that the directions need: the quickest ride on
// from a flow to a node without changing (for the "Or" alternatives), and the termini
// of a service (for the "towards" texts). Main thread only; nothing is allocated.
#pragma once

#include "database/map_records.h"

class CMap;

// The flow that reaches `target` soonest when riding on from `seed` without a change
// of service, or null (also when seed's line is avoided). Its labelTime then holds
// the time from seed's `from` node to the target (tenths of a minute), its
// labelChanges the named locations reached, the target included. Overwrites every
// flow's labelTime, labelChanges and active, but no routeLink and no node field, so
// a found route survives it.
Flow* TraceService(CMap& map, Flow* seed, FlowNode* target);

// Marks the termini of `flow`'s service after the flow: the named nodes, reachable
// from its `to` node along plain flows of its serviceOut, that have no such flow
// leaving them. Clears every node's mark first and returns the first terminus in
// node-list order, or null.
FlowNode* FirstTerminus(CMap& map, Flow* flow);
// The next terminus in node-list order, or null when none is left.
FlowNode* NextTerminus(CMap& map);

// Marks the nodes reached from `flow`'s `to` node (mark 1) and the termini among
// them (mark 2) on top of the current marks; returns the number of termini marked.
// Glue flows are not followed: a service running through onto another ends here.
int MarkTermini(CMap& map, Flow* flow);
