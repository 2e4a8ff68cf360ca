// The user-locations model: one block of committed memory holding the user category,
// its name, and the 50 slots with their name and notes areas. The slots are chained
// through `next` in block order once and for all; a slot whose `name` is null is free.
#pragma once

#include "database/map_records.h"
#include "userlocations/user_locations_format.h"

struct UserLocationSlot {
  Location location;  // name and details point into the areas below, or are null
  char16_t name[usl::kNameChars];
  char16_t notes[usl::kNotesChars];
};

struct UserLocationsBlock {
  Category category;  // linked at the end of the map's categories
  char16_t categoryName[usl::kNameChars];
  UserLocationSlot slots[usl::kMaxUserLocations];
};
