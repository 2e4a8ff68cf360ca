/*
 * Paints one frame of the map window into the shared off-screen buffer, holding the buffer's mutex
 * while drawing and presenting the view after releasing it. In route overview the route is framed,
 * the map faded, and route lines and marks drawn; in route mode the view follows the walk and
 * shows the marks and marker. Otherwise overlays are laid down in a fixed order, each over the
 * previous: answer overlay, link frame, end and start targets, the GPS or typed position, labels
 * and user pins, the selection pin, the answer's top layer, the navigation window and the tap
 * marker. Each pass builds its own OverlayCanvas from the view's current zoom.
 */
#include "app/map_painter.h"

#include <algorithm>
#include <mutex>

#include "app/answer_overlay.h"
#include "app/map_overlays.h"
#include "app/map_widget.h"
#include "app/route_replay.h"
#include "database/map.h"
#include "journey/route_frame.h"
#include "mapview/image.h"
#include "viewer/app_state.h"
#include "viewer/route_animation.h"
#include "viewer/route_marks.h"
#include "viewer/view_flags.h"

namespace {

// A mark raised above its place when it shares it with another: 6 pixels at 100 %.
int32_t RaiseOf(int32_t zoom, int dpr) { return std::max(6, 6 * zoom / 100) * dpr; }

// Nothing is drawn when the location lies outside the window. raise moves the target up, in window
// pixels.
void DrawLocationTarget(const CMap& map, OverlayCanvas& canvas, const Location* location,
                        int32_t raise, uint32_t colour) {
  int32_t x, y;
  if (VisibleInWindow(map, location->x(), location->y(), &x, &y)) {
    canvas.DrawTarget(x, y - raise, 12, colour);
  }
}

// Only named locations are drawn. The selected one is raised so the selection pin, drawn later at
// the true place, does not hide it.
void DrawUserLocationPins(const AppState& state, const CMap& map, OverlayCanvas& canvas) {
  if (!(state.viewFlags & VF_SHOW_USER_LOCATIONS) || map.userCategory == nullptr) return;
  for (const Location* location = map.userCategory->firstLocation; location;
       location = location->next) {
    if (location->name == nullptr) continue;
    int32_t x, y;
    if (!VisibleInWindow(map, location->x(), location->y(), &x, &y)) continue;
    if (location == state.selectedLocation) y -= RaiseOf(canvas.zoom(), canvas.dpr());
    canvas.DrawPin(x, y, kRed, kLightGrey);
  }
}

}  // namespace

// The marks form an array ended by kind 0, walked twice; kinds other than disc and target are
// skipped.
void DrawRouteMarks(const CMap& map, OverlayCanvas& canvas) {
  if (map.routeMarks == nullptr) return;
  // Discs first, so that the targets lie on top of them.
  for (int32_t kind : {MARK_DISC, MARK_TARGET}) {
    for (const RouteMark* mark = map.routeMarks; mark->kind != 0; ++mark) {
      int32_t x, y;
      if (mark->kind != kind || !VisibleInWindow(map, mark->x, mark->y, &x, &y)) continue;
      kind == MARK_DISC ? canvas.DrawDisc(x, y, 10, mark->colour)
                        : canvas.DrawTarget(x, y, 12, mark->colour);
    }
  }
}

// The map is faded first so lines stand out. The walk follows routeLink from the start node's best
// flow and stops as soon as routeValid is false. Flows missing an end are skipped.
void DrawRouteLines(const CMap& map, OverlayCanvas& canvas) {
  canvas.FadeMap();
  const FlowNode* start = map.startLocation ? map.FindNode(map.startLocation) : nullptr;
  const Flow* first = start != nullptr ? start->bestFlow.get() : nullptr;
  for (const Flow* flow = first; flow != nullptr && map.routeValid; flow = flow->routeLink) {
    if (!flow->from || !flow->to || !flow->from->location || !flow->to->location) continue;
    int32_t ax, ay, bx, by;
    // The return values are ignored: the ends are used even when off the window.
    VisibleInWindow(map, flow->from->location->x(), flow->from->location->y(), &ax, &ay);
    VisibleInWindow(map, flow->to->location->x(), flow->to->location->y(), &bx, &by);
    // Straight lines are drawn 7 wide and slanted ones 6, scaled by E: 14 or 12 at E 200. A dot 2
    // wider covers each joint, and the first flow also gets one at its start.
    const int32_t w = (ax == bx || ay == by ? 7 : 6) * canvas.E() / 100;
    const Line* line = flow->line;
    const uint32_t colour = line ? Rgb(line->red & 0xFF, line->green & 0xFF, line->blue & 0xFF)
                                 : kBlack;
    if (flow == first) canvas.DrawDot(ax, ay, w + 2, colour);
    canvas.DrawSegment(ax, ay, bx, by, w, colour);
    canvas.DrawDot(bx, by, w + 2, colour);
  }
  DrawRouteMarks(map, canvas);
}

void DrawNavigationWindow(CImage& view, OverlayCanvas& canvas) {
  // Returning early also keeps pw and ph from being zero in the divisions below.
  if (!view.valid || view.pictureWidth <= 0 || view.pictureHeight <= 0) return;
  int32_t nRight, nBottom, vLeft, vTop, vRight, vBottom;
  const int32_t pw = view.pictureWidth, ph = view.pictureHeight;
  // The overview picture is made for a 96 dots-per-inch screen: on a denser one it and
  // everything measured on it grow by the pixel ratio, as the outlines do.
  const int32_t s = canvas.dpr();
  if (view.hasOverview && !view.overview.empty()) {
    const int32_t ow = view.overview.width, oh = view.overview.height;
    nRight = (ow + 2) * s, nBottom = (oh + 2) * s;
    const int32_t w = view.overviewRight - view.overviewLeft + 2;
    const int32_t h = view.overviewBottom - view.overviewTop + 2;
    // The view rectangle is the shown part's share of the overview, clamped between 3 and w - 2.
    // For example, pw 2000, w 202 and sourceWidth 500 give 50. The position clamp keeps it inside
    // the frame.
    const int32_t cw = std::max(std::min(w - 2, view.sourceWidth * w / pw), 3);
    const int32_t ch = std::max(std::min(h - 2, view.sourceHeight * h / ph), 3);
    const int32_t vx = std::min(std::max(view.sourceX * w / pw, 1), w - cw - 1);
    const int32_t vy = std::min(std::max(view.sourceY * h / ph, 1), h - ch - 1);
    vLeft = (view.overviewLeft + vx) * s, vTop = (view.overviewTop + vy) * s;
    vRight = vLeft + cw * s, vBottom = vTop + ch * s;
    // The overview picture inside a one-pixel frame, each pixel s x s.
    OffscreenBuffer& buffer = CImage::Buffer();
    // The copy starts s pixels in, leaving room for the frame, and is clipped so it stays within
    // the buffer.
    const int32_t width = std::min(ow * s, buffer.width() - s);
    const int32_t height = std::min(oh * s, buffer.height() - s);
    const uint32_t* colours = view.overview.colours;
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* in = view.overview.Row(y / s);
      uint32_t* out = buffer.Row(y + s) + s;
      if (s == 1) {  // no division per pixel on the usual screen
        for (int32_t x = 0; x < width; ++x) out[x] = colours[in[x]] | 0xFF000000u;
      } else {
        for (int32_t x = 0; x < width; ++x) out[x] = colours[in[x / s]] | 0xFF000000u;
      }
    }
  } else {
    // Without an overview picture, a grey box keeps the picture's aspect, its longer side 18 % of
    // the window width and at least 6. A 1000-wide window and a 3000x1500 picture give 180x90.
    const int32_t e = view.windowWidth * 18 / 100;
    const int32_t w = std::max(std::min(e, e * pw / ph), 6);
    const int32_t h = std::max(std::min(e, e * ph / pw), 6);
    nRight = w, nBottom = h;
    const int32_t cw = std::max(std::min(w - 2, w * view.sourceWidth / pw), 3);
    const int32_t ch = std::max(std::min(h - 2, h * view.sourceHeight / ph), 3);
    const int32_t vx = std::min(std::max(w * view.sourceX / pw, 1), w - cw - 1);
    const int32_t vy = std::min(std::max(h * view.sourceY / ph, 1), h - ch - 1);
    vLeft = vx, vTop = vy, vRight = vx + cw, vBottom = vy + ch;
    canvas.FillRect(0, 0, w, h, kLightGrey);
    canvas.FillRect(vLeft, vTop, vRight, vBottom, kWhite);
  }
  // Above 96 dots per inch a 2-pixel outline inset by one pixel, else 1 pixel.
  const int32_t inset = s > 1 ? 1 : 0, thickness = s > 1 ? 2 : 1;
  const int32_t l = vLeft + inset, t = vTop + inset, r = vRight - inset, b = vBottom - inset;
  canvas.FillRect(l, t, r, t + thickness, kRed);
  canvas.FillRect(l, b - thickness, r, b, kRed);
  canvas.FillRect(l, t, l + thickness, b, kRed);
  canvas.FillRect(r - thickness, t, r, b, kRed);
  // The frame again, on top of everything: one pixel, of the user's size.
  canvas.FillRect(0, 0, nRight, s, kBlack);
  canvas.FillRect(0, nBottom - s, nRight, nBottom, kBlack);
  canvas.FillRect(0, 0, s, nBottom, kBlack);
  canvas.FillRect(nRight - s, 0, nRight, nBottom, kBlack);
  // The view records where the box was drawn, from the window's top-left corner.
  view.navLeft = 0, view.navTop = 0, view.navRight = nRight, view.navBottom = nBottom;
}

// Returns false only while the map's animation runs, with nothing drawn.
bool PaintMap(AppState& state, MapWidget& window) {
  if (window.FrameWaitsForExpose()) {
    // Drawn when the window next shows, whatever its backing store kept.
    window.update();
    return true;
  }
  CMap* map = state.currentMap;
  // No map, no images, or an invalid view: the window is blanked.
  if (map == nullptr || !map->imagesLoaded || !map->view || !map->view->valid) {
    window.ShowBlank();
    return true;
  }
  if (map->animationRunning) return false;
  CImage& view = *map->view;
  {
    std::lock_guard<std::mutex> lock(CImage::BufferMutex());
    if (!CImage::Buffer().exists()) {
      window.ShowBlank();
      return true;
    }
    // Route overview wins when both route flags are set. The canvas is built after FrameRoute so
    // it reads the zoom the framing chose.
    if (state.viewFlags & VF_ROUTE_OVERVIEW) {
      // The route stays framed whatever the window's size.
      FrameRoute(*map, state.viewFlags, 1);
      OverlayCanvas canvas(CImage::Buffer(), view.GetZoomPercent(), window.DevicePixelRatioRounded());
      view.DrawPicture();
      DrawRouteLines(*map, canvas);
    } else if (state.viewFlags & VF_ROUTE_MODE) {
      // The marker stands at the walk's stop, in the middle of the view.
      MapPoint at;
      const bool walking = RoutePositionPoint(*map, &at);
      // The view is repositioned before DrawPicture so the picture and the marks share the new
      // origin.
      if (walking) view.PositionView(&at, nullptr);
      OverlayCanvas canvas(CImage::Buffer(), view.GetZoomPercent(), window.DevicePixelRatioRounded());
      view.DrawPicture();
      DrawRouteMarks(*map, canvas);
      if (walking) DrawRouteMarker(*map, canvas, at);
    }
  }
  // Presenting happens outside the lock, after the route drawing is done.
  if (state.viewFlags & (VF_ROUTE_OVERVIEW | VF_ROUTE_MODE)) {
    view.Present();
    return true;
  }
  {
    std::lock_guard<std::mutex> lock(CImage::BufferMutex());
    const int32_t zoom = view.GetZoomPercent();
    OverlayCanvas canvas(CImage::Buffer(), zoom, window.DevicePixelRatioRounded());
    view.DrawPicture();
    // An answer overlay made for another map is ignored.
    const AnswerOverlay* answer =
        state.answerOverlay && state.answerOverlay->IsFor(map) ? state.answerOverlay.get() : nullptr;
    if (answer) answer->DrawUnderLabels(*map, canvas);

    if ((state.viewFlags & VF_LINK_ACTIVE) && map->imagesLoaded) {
      MapRect rect = state.linkSourceRect;
      // The link's source area is held in picture pixels and converted before framing.
      view.PictureRectToWindow(&rect);
      canvas.DrawFrame(rect.left, rect.top, rect.right, rect.bottom, 2, kGreen);
    }
    // The end target is drawn before the start target. When both are the same location, the end is
    // raised so both stay visible.
    if (map->endLocation != nullptr) {
      const int32_t raise = map->startLocation == map->endLocation
                                ? RaiseOf(zoom, canvas.dpr())
                                : 0;
      DrawLocationTarget(*map, canvas, map->endLocation, raise, kRed);
    }
    if (map->startLocation != nullptr) {
      DrawLocationTarget(*map, canvas, map->startLocation, 0, kGreen);
    }
    // The GPS disc alternates between 8 and 12 with gpsBlink. The typed point is drawn only when
    // no GPS position is on this map.
    if (state.gpsReceiver != nullptr && map->gpsOnMap) {
      int32_t x, y;
      if (VisibleInWindow(*map, map->gpsPoint.x, map->gpsPoint.y, &x, &y)) {
        canvas.DrawDoubleDisc(x, y, map->gpsBlink == 1 ? 8 : 12, kBlue, kRed);
      }
    } else if (state.typedMap == map) {
      // Typed co-ordinates look like a GPS position, one that stays through zooms.
      int32_t x, y;
      if (VisibleInWindow(*map, state.typedPoint.x, state.typedPoint.y, &x, &y)) {
        canvas.DrawDoubleDisc(x, y, 8, kBlue, kRed);
      }
    }
    const auto penPending = [&window] { return window.PenInputPending(); };
    // Labels and user pins are skipped while pen input waits. The same check goes into
    // DrawCategoryLabels so it can test again while it works.
    if (!penPending()) {
      DrawCategoryLabels(*map, canvas, penPending);
      DrawUserLocationPins(state, *map, canvas);
    }
    // Drawn after the labels so the selection stays on top of them.
    if (const Location* selected = state.selectedLocation) {
      int32_t x, y;
      if (VisibleInWindow(*map, selected->x(), selected->y(), &x, &y)) {
        canvas.DrawPin(x, y, kBlue, Rgb(102, 204, 255));
      }
    }
    if (answer) answer->DrawOnTop(*map, canvas);
    // The navigation window and then the tap marker come last so they cover everything else.
    // markerPoint is already in window pixels and is used unconverted.
    if (state.viewFlags & VF_SHOW_NAV_WINDOW) DrawNavigationWindow(view, canvas);
    if ((state.viewFlags & VF_TAP_MARKER) && map->imagesLoaded) {
      canvas.DrawCross(state.markerPoint.x, state.markerPoint.y, kWhite, kGreen);
    }
  }
  view.Present();
  return true;
}
