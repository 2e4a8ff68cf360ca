// Walking a found route step by step. The walk position is the map's stepIndex: the
// number of route flows already passed, from 0 (at the start location) to the number
// of route flows (arrived). A leg is a longest run of route flows each of which
// continues the one before; every leg is one step, and the arrival is the last step.
//
// Without a route (routeValid clear) the operations without a flow argument return
// 0, null or an all-zero rectangle, and ResetStep does nothing. The operations taking
// a flow expect a flow of the route. Main thread only.
#pragma once

#include <cstdint>

#include "database/map_records.h"

class CMap;

// The route's start and end nodes: the nodes of startLocation and endLocation.
FlowNode* RouteStartNode(const CMap& map);
FlowNode* RouteEndNode(const CMap& map);

void ResetStep(CMap& map);
// The node at the walk position; the end node once the walk has passed the last flow.
FlowNode* CurrentStepNode(const CMap& map);
// Moves one flow on and returns the new position's node; at the arrival it stays
// there (stepIndex = number of route flows) and returns the end node.
FlowNode* StepForward(CMap& map);
// Moves one flow back; at step 0 it stays and returns the start node.
FlowNode* StepBack(CMap& map);
// The flow about to be ridden at the walk position; null once arrived.
Flow* CurrentStepFlow(const CMap& map);
// 1 when the walk position begins a leg (or is the start or the arrival).
int IsLegStart(const CMap& map);
// 1 when the walk position is at a named location (or is the start or the arrival).
int IsNamedStep(const CMap& map);
// Number of legs + 1 (the arrival is the last step).
int StepCount(const CMap& map);
// The 1-based step the walk position belongs to.
int CurrentStepNumber(const CMap& map);

// The last flow of the leg that starts at `flow`; null for null.
Flow* LegEnd(Flow* flow);
// Named locations reached along the leg that starts at `flow`.
int LegStopCount(const Flow* flow);
// Riding time of the leg that starts at `flow`, tenths of a minute, no transfers.
int32_t LegTravelTime(const Flow* flow);

// Picture pixels, origin top-left.
struct RouteRect {
  int32_t left, top, right, bottom;
};
// The smallest rectangle holding the start location and every route flow's `to`
// location; all zero without a route.
RouteRect RouteBounds(const CMap& map);
