// Fitting the whole route into the map view for the route overview.
#pragma once

#include <cstdint>

#include "journey/route_walk.h"

class CMap;

// The zoom to ask for (percent) and the picture point to centre on.
struct RouteFrame {
  int zoom;
  int centreX, centreY;
};

// The route box with a margin of 20 picture pixels fits the window (window pixels),
// never above 400 %.
RouteFrame ComputeRouteFrame(const RouteRect& bounds, int windowWidth, int windowHeight);

// With on set: sets VF_ROUTE_OVERVIEW in viewFlags and frames the route in the map's
// view (when its pictures are loaded): the largest zoom level that fits, centred on
// the route. With on clear: clears VF_ROUTE_OVERVIEW. Painting calls it again before
// every repaint of the overview, so the route stays framed.
void FrameRoute(CMap& map, uint32_t& viewFlags, int on);
