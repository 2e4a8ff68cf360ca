// Both answers to one journey request: the quickest route and the one with the
// fewest changes, searched on the same settings.
#pragma once

#include <cstdint>

#include "journey/route_waits.h"

class CMap;

struct RouteAnswer {
  int found = 0;
  int32_t time = 0;     // tenths of a minute, transfers included
  int32_t changes = 0;
  RouteWaits waits;
};

struct BothRoutes {
  RouteAnswer quickest;
  RouteAnswer fewestChanges;
  // The two are the same journey for a rider: the same time and the same changes.
  bool Agree() const {
    return quickest.time == fewestChanges.time && quickest.changes == fewestChanges.changes;
  }
};

// The found route's answer (found clear without a route).
RouteAnswer CurrentRouteAnswer(const CMap& map);

// The answer `criterion` gives for the map's start and end, searched aside: the
// records are not touched, so a route on screen (and the step task walking it) stays
// as it is. found is clear when there is none, or when only the sweep can search
// this graph.
RouteAnswer SearchAnswer(const CMap& map, int criterion);

// Both answers for the route on screen: its own from the records, the other searched
// aside; `shown` receives the criterion the route on screen answers. False without a
// route, or when the other answer cannot be searched aside.
bool AnswersForShownRoute(const CMap& map, BothRoutes* both, int* shown);

// Searches both criteria and leaves the route of `shown` (kQuickestRoute or
// kFewestChanges) in the graph, as FindRoute (shown) would. Returns its result; when
// one criterion finds a route, so does the other.
int FindBothRoutes(CMap& map, int shown, BothRoutes* both);
