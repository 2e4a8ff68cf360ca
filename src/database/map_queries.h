// Lookups on a loaded model: each walks one list from the head given and returns the
// first match in list order, or null.
#pragma once

#include <cstdint>

#include "database/map_records.h"

Category* FindCategoryByName(const char16_t* name, Category* first);
Location* FindLocationById(int32_t id, Location* first);
// Never matches an unnamed point.
Location* FindLocationByName(const char16_t* name, Location* first);
Information* FindInformationByTitle(const char16_t* title, Information* first);
Line* FindLineById(int32_t id, Line* first);
Direction* FindDirectionById(int32_t id, Direction* first);
