// The order of the lines side by side along each edge of the track network, chosen so
// that lines sharing track cross each other and part from their neighbours as seldom
// as the geometry allows. A crossing: two lines that enter a stop on one edge swap
// sides (on leaving by one edge together) or leave on the wrong sides for the edges
// they take. A separation: two lines side by side on one edge that go on together on
// the next but no longer side by side.
#pragma once

#include <cstdint>
#include <vector>

#include "gtfs/map_sketch.h"

namespace gtfs {

// Per edge, the lines from left to right looking from its `from` node to its `to` node.
using LineOrder = std::vector<std::vector<int32_t>>;

// The direction in which an edge leaves each of its ends, radians counter-clockwise
// from east on the drawn map (y up).
struct EdgeEnds {
  double fromAngle = 0, toAngle = 0;
};

struct OrderFigures {
  int32_t crossings = 0, separations = 0;
};

// Every edge's lines in line order: the order the feed gives.
LineOrder NaiveOrder(const Sketch& sketch);

// Few crossings first, then few separations: runs of edges that carry the same lines
// through plain stops share one order; a local search over those orders, then a fixed
// number of rounds that shuffle a few runs and search again, keeping what is no worse
// (seeded: the same sketch gives the same order).
LineOrder OptimiseOrder(const Sketch& sketch, const std::vector<EdgeEnds>& ends);

OrderFigures CountOrderFigures(const Sketch& sketch, const std::vector<EdgeEnds>& ends,
                               const LineOrder& order);

}  // namespace gtfs
