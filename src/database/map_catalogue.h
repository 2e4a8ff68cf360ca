// The map catalogue: one CMap per map database found in the maps folders, in the order
// found, up to kMaxMaps. Building it reads only each file's name (its first 4000 bytes);
// a database is loaded when its map is opened. The catalogue owns its maps.
#pragma once

#include <array>
#include <memory>

#include "database/map.h"

inline constexpr int kMaxMaps = 200;  // MAX_MAPS

// Filled from slot 0 without gaps; the first empty slot ends the list.
using MapCatalogue = std::array<std::unique_ptr<CMap>, kMaxMaps>;

// Appends the maps under `folder` from slot `count` on, stopping once `max` slots are
// filled, and returns the new count. A folder's "*.DAB" files (the extension in any
// letter case) come first, in name order, then its subfolders, each searched depth first
// in name order. A file whose map name cannot be read is left out silently; a path
// longer than 259 characters is not searched; a folder reached a second time (through a
// link) is not searched again.
int ScanForMaps(const char16_t* folder, MapCatalogue& catalogue, int count, int max);

// The number of maps held: the slots before the first empty one.
int CountMaps(const MapCatalogue& catalogue);

// The first map, slot 0 first, whose name equals `name` exactly; null when none.
CMap* FindMapByName(const MapCatalogue& catalogue, const char16_t* name);
