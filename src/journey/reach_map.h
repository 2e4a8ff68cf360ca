// How far one gets from a station: one search from it with the route search's rules,
// every reachable station with its best time and changes. Used by the viewer's reach
// overlay, `mivo-tool reach` and the meeting place.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "database/map_records.h"

class CMap;

struct ReachedPlace {
  Location* location;
  int32_t time;     // tenths of a minute, transfers included
  int32_t changes;
};

// One search from `from` (criterion kQuickestRoute or kFewestChanges, the map's
// transferTime and avoided lines), then `visit` for every location of the variant's
// category that has a name, a node and a finite label, in category order; `from`
// itself comes with 0 and 0. Leaves a found route alone (on graphs only the sweep can
// search, it clears it). False when the map has no variant or `from` has no node.
bool VisitReached(CMap& map, const Location* from, int criterion,
                  const std::function<void(Location*, int32_t time, int32_t changes)>& visit);

// The places VisitReached gives, `from` left out, sorted by time, then changes, then
// id (then category order).
bool ReachFrom(CMap& map, const Location* from, int criterion, std::vector<ReachedPlace>* places);
