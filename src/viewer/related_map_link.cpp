/*
 * Resolves a tap on a map to one of its related-map link areas and works out where that point
 * falls on the linked map. It stores the source and target rectangles, the carried point and the
 * other map's name in AppState. Area tests count left and top as inside, right and bottom as
 * outside. FindLocationNamed picks the location with a given name that is nearest to a point.
 */
#include "viewer/related_map_link.h"

#include <cstdint>

#include "database/map.h"
#include "platform/wide_text.h"
#include "viewer/app_state.h"

namespace {

bool Contains(const RelatedMap& link, MapPoint p) {
  return InLinkArea({link.left, link.top, link.right, link.bottom}, p);
}

const RelatedMap* NearestLinkAround(const CMap& map, MapPoint p) {
  const RelatedMap* best = nullptr;
  int64_t bestDistance = 0;
  for (const RelatedMap* link = map.firstRelatedMap; link; link = link->next) {
    if (!Contains(*link, p)) continue;
    // The centre and the squared distance are computed in 64 bits so large picture co-ordinates do
    // not overflow. The strict < keeps the earlier link on a tie.
    const int64_t cx = link->left + (int64_t{link->right} - link->left) / 2;
    const int64_t cy = link->top + (int64_t{link->bottom} - link->top) / 2;
    const int64_t distance = (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy);
    if (best == nullptr || distance < bestDistance) best = link, bestDistance = distance;
  }
  return best;
}

// Carries one co-ordinate from the source span to the target span, proportionally.
int32_t CarryOver(int32_t value, int32_t sourceLow, int32_t sourceHigh, int32_t targetLow,
                  int32_t targetHigh) {
  const int64_t sourceSpan = int64_t{sourceHigh} - sourceLow;
  const int64_t targetSpan = int64_t{targetHigh} - targetLow;
  if (sourceSpan <= 0 || targetSpan <= 0) return targetLow;
  // Points below sourceLow map to targetLow. Example: 150 in 100..300 carried to 0..1000 gives
  // offset 50, then 50 * 1000 / 200 = 250.
  const int64_t offset = value > sourceLow ? int64_t{value} - sourceLow : 0;
  return static_cast<int32_t>(targetLow + offset * targetSpan / sourceSpan);
}

}  // namespace

bool InLinkArea(const MapRect& area, MapPoint p) {
  return area.left <= p.x && p.x < area.right && area.top <= p.y && p.y < area.bottom;
}

bool FindRelatedMapLink(const CMap& map, MapPoint tap, const Location* selected,
                        AppState& state) {
  // Cleared first so that every false return leaves an empty name.
  state.linkMapName[0] = 0;
  MapPoint carried = tap;
  const RelatedMap* link = NearestLinkAround(map, tap);
  if (link != nullptr) {
    // When the tap hits a link that also contains the selected location, the selection's position
    // is carried over instead of the tap's.
    if (selected != nullptr && Contains(*link, {selected->x(), selected->y()})) {
      carried = {selected->x(), selected->y()};
    }
  } else {
    if (selected == nullptr) return false;
    carried = {selected->x(), selected->y()};
    link = NearestLinkAround(map, carried);
    if (link == nullptr) return false;
  }
  state.linkSourceRect = {link->left, link->top, link->right, link->bottom};
  state.linkTargetRect = {link->otherLeft, link->otherTop, link->otherRight, link->otherBottom};
  state.linkTargetPoint = {
      CarryOver(carried.x, link->left, link->right, link->otherLeft, link->otherRight),
      CarryOver(carried.y, link->top, link->bottom, link->otherTop, link->otherBottom)};
  CopyText(state.linkMapName, kLinkMapNameChars, View(link->mapName));
  return true;
}

Location* FindLocationNamed(const CMap& map, std::u16string_view name, MapPoint near) {
  Location* best = nullptr;
  // Starts at the largest value and compares with strict <, so the first match in map order wins a
  // tie.
  int64_t bestDistance = INT64_MAX;
  for (Category* category = map.firstCategory; category; category = category->next) {
    if (category->kind == 2) continue;
    for (Location* location = category->firstLocation; location; location = location->next) {
      if (!location->name || View(location->name) != name) continue;
      const int64_t dx = int64_t{near.x} - location->x();
      const int64_t dy = int64_t{near.y} - location->y();
      if (dx * dx + dy * dy < bestDistance) {
        bestDistance = dx * dx + dy * dy;
        best = location;
      }
    }
  }
  return best;
}
