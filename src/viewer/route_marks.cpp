/*
 * Builds the map's routeMarks array from a valid route. It adds one mark at each named stop where
 * a flow after the first begins: a target where the service changes, otherwise a disc in the
 * line's colour. Green and red targets for the start and end follow, then a zeroed terminator.
 * BuildRouteMarks frees any earlier array through FreeRouteMarks before allocating.
 */
#include "viewer/route_marks.h"

#include <new>

#include "database/map.h"
#include "platform/ui_services.h"

namespace {

// Packs an opaque ARGB value from the low bytes: Colour(255, 204, 51) is 0xFFFFCC33.
constexpr uint32_t Colour(int red, int green, int blue) {
  return 0xFF000000u | (static_cast<uint32_t>(red & 0xFF) << 16) |
         (static_cast<uint32_t>(green & 0xFF) << 8) | static_cast<uint32_t>(blue & 0xFF);
}

bool StartsNamed(const Flow* flow) {
  return flow->from != nullptr && flow->from->location != nullptr &&
         flow->from->location->name != nullptr;
}

}  // namespace

void FreeRouteMarks(CMap& map) {
  delete[] map.routeMarks;
  map.routeMarks = nullptr;
}

void BuildRouteMarks(CMap& map, UiServices* ui) {
  if (!map.routeValid || map.startLocation == nullptr || map.endLocation == nullptr) return;
  FreeRouteMarks(map);
  const FlowNode* start = map.FindNode(map.startLocation);
  const Flow* first = start != nullptr ? start->bestFlow.get() : nullptr;
  if (first == nullptr) return;
  // Three slots cover the start, the end and the terminator. One more is added per named flow
  // start, counted with the same test the fill loop uses.
  int count = 3;
  for (const Flow* flow = first->routeLink; flow; flow = flow->routeLink) count += StartsNamed(flow);
  map.routeMarks = new (std::nothrow) RouteMark[count];
  // If allocation fails, it beeps when a UiServices is given and leaves routeMarks null.
  if (map.routeMarks == nullptr) {
    if (ui != nullptr) ui->Beep();
    return;
  }
  int n = 0;
  int32_t previous = first->serviceOut;
  for (const Flow* flow = first->routeLink; flow; flow = flow->routeLink) {
    if (StartsNamed(flow)) {
      const Location* at = flow->from->location;
      RouteMark& mark = map.routeMarks[n++];
      mark.x = at->x(), mark.y = at->y();
      // A change is detected by comparing each flow's incoming service with the previous flow's
      // outgoing one, starting from the first flow's.
      if (flow->serviceIn != previous) {
        mark.kind = MARK_TARGET, mark.colour = Colour(255, 204, 51);
      } else {
        const Line* line = flow->line;
        mark.kind = MARK_DISC;
        mark.colour = line ? Colour(line->red, line->green, line->blue) : Colour(0, 0, 0);
      }
    }
    previous = flow->serviceOut;
  }
  map.routeMarks[n++] = {MARK_TARGET, Colour(0, 255, 0), map.startLocation->x(),
                         map.startLocation->y()};
  map.routeMarks[n++] = {MARK_TARGET, Colour(255, 0, 0), map.endLocation->x(),
                         map.endLocation->y()};
  map.routeMarks[n] = {0, 0, 0, 0};
}
