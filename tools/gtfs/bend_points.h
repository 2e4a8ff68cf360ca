// Unnamed points where the drawn track bends, so that a journey drawn from location to
// location, and the marker travelling along it, follow the track of the picture. Each
// hop of a run becomes the chain of its edge's bend points, its time shared out by
// length; the points of an edge serve every line and direction that rides it. Nobody
// changes trains at an unnamed point, and pages count only named stops.
#pragma once

#include <cstdint>

#include "gtfs/map_projection.h"
#include "gtfs/map_sketch.h"
#include "gtfs/network.h"

namespace gtfs {

// A bend the route line would cut by less than this many picture pixels is left out.
inline constexpr double kBendTolerance = 1.5;

// Adds the points to the network's stations (no name) and threads every run and glue
// through them. Returns how many points were added.
int32_t AddBendPoints(const Sketch& sketch, const Projection& projection, Network* network);

}  // namespace gtfs
