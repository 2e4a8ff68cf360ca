// Which related map a tap leads to: the map's "<Related Maps>" areas, and where the
// tapped point (or the selected location) lands on the other map.
#pragma once

#include <string_view>

#include "mapview/map_point.h"

class CMap;
struct AppState;
struct Location;

// Whether picture point `p` lies in a link area: left and top edges in, right and bottom
// out.
bool InLinkArea(const MapRect& area, MapPoint p);

// Looks for the link area under `tap` (picture pixels), else under `selected`'s
// position; of several, the one whose centre is nearest wins (the earlier on a tie).
// Found: fills the state's linkSourceRect, linkTargetRect, linkTargetPoint and
// linkMapName and returns true. Not found: linkMapName is empty.
bool FindRelatedMapLink(const CMap& map, MapPoint tap, const Location* selected,
                        AppState& state);

// The location of `map` named exactly `name` (categories of kind 2 skipped), the one
// nearest picture point `near` when several share the name; null when none. Following
// a link finds the selected station again this way.
Location* FindLocationNamed(const CMap& map, std::u16string_view name, MapPoint near);
