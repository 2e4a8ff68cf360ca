// Where two people starting at two stations should meet: the named station that makes
// the longer of their two quickest journeys shortest.
#pragma once

#include <cstdint>

#include "database/map_records.h"

class CMap;

struct MeetingPlace {
  Location* location = nullptr;
  int32_t timeA = 0;  // tenths of a minute from A, transfers included
  int32_t timeB = 0;
};

// Among the named locations of the variant's category reachable from both `a` and `b`
// by the quickest route (a and b included, each 0 from itself): the smallest larger
// time, then the smallest sum, then the smallest id, then the earlier in the category.
// Uses the map's transferTime and avoided lines. False when there is none.
bool FindMeetingPlace(CMap& map, const Location* a, const Location* b, MeetingPlace* place);
