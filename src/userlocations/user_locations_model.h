// The pieces of the user-locations model that loading and the edit operations share.
#pragma once

#include "database/map.h"
#include "userlocations/user_locations_block.h"

// The block of the map's model, or null when there is none.
UserLocationsBlock* UserBlockOf(const CMap& map);

// Obtains the block, links its category at the end of the map's categories as
// userCategory (kind 0, the given name) and chains the 50 free slots. False when the
// memory cannot be had (nothing changes then).
bool MakeUserLocationsModel(CMap& map, const char16_t* categoryName);
