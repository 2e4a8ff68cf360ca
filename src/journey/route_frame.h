// Fitting the whole route into the map view for the route overview.
#pragma once

#include <cstdint>

#include "journey/route_walk.h"

class CMap;

// What framing needs of the map view (its geometry lives with the map picture).
class RouteFrameView {
 public:
  virtual ~RouteFrameView() = default;
  // The map window's client size, window pixels.
  virtual int WindowWidth() const = 0;
  virtual int WindowHeight() const = 0;
  // Picks the largest zoom level not above `percent` (the smallest level when none
  // is); returns its percent. Does not move the view.
  virtual int SetZoomAtMost(int percent) = 0;
  // Shows the picture point (x, y) in the middle of the window.
  virtual void CentreOn(int x, int y) = 0;
};

// The zoom to ask for (percent) and the picture point to centre on.
struct RouteFrame {
  int zoom;
  int centreX, centreY;
};

// The route box with a margin of 20 picture pixels fits the window, never above 400 %.
RouteFrame ComputeRouteFrame(const RouteRect& bounds, int windowWidth, int windowHeight);

// With on set: sets VF_ROUTE_OVERVIEW in viewFlags and frames the route in the view.
// With on clear: clears VF_ROUTE_OVERVIEW. Painting calls it again before every
// repaint of the overview, so the route stays framed.
void FrameRoute(const CMap& map, RouteFrameView& view, uint32_t& viewFlags, int on);
