#include "journey/route_frame.h"

#include <algorithm>

#include "database/map.h"
#include "mapview/image.h"
#include "viewer/view_flags.h"

namespace {

constexpr int kMaxFrameZoom = 400;  // percent
constexpr int kFrameMargin = 20;    // picture pixels added to each side's extent

// window × 100 / extent, in integer division, within int range.
int FitZoom(int window, int64_t extent) {
  if (extent <= 0) return kMaxFrameZoom;  // only for corrupt bounds
  return static_cast<int>(
      std::clamp<int64_t>(int64_t{window} * 100 / extent, INT32_MIN, INT32_MAX));
}

}  // namespace

RouteFrame ComputeRouteFrame(const RouteRect& bounds, int windowWidth, int windowHeight) {
  const int64_t width = int64_t{bounds.right} - bounds.left;
  const int64_t height = int64_t{bounds.bottom} - bounds.top;
  RouteFrame frame;
  frame.zoom = std::min({kMaxFrameZoom, FitZoom(windowWidth, width + kFrameMargin),
                         FitZoom(windowHeight, height + kFrameMargin)});
  frame.centreX = static_cast<int>(bounds.left + width / 2);
  frame.centreY = static_cast<int>(bounds.top + height / 2);
  return frame;
}

void FrameRoute(CMap& map, uint32_t& viewFlags, int on) {
  if (!on) {
    viewFlags &= ~VF_ROUTE_OVERVIEW;
    return;
  }
  viewFlags |= VF_ROUTE_OVERVIEW;
  CImage* view = map.view.get();
  if (!view) return;
  // Fitted as at 100 % on an ordinary screen, whatever the screen's pixel density.
  const RouteFrame frame = ComputeRouteFrame(RouteBounds(map), view->windowWidth / view->pixelScale,
                                             view->windowHeight / view->pixelScale);
  view->SetZoomAtMost(frame.zoom);
  const MapPoint centre{frame.centreX, frame.centreY};
  view->PositionView(&centre, nullptr);
}
