// The waiting a planned route leaves out. The plan counts riding and transfer times
// only; a rider who turns up at random waits half a service's interval on average and
// its whole interval at worst, at each boarding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/map_records.h"

class CMap;

// Tenths of a minute.
struct RouteWaits {
  int32_t expected = 0;
  int32_t worst = 0;
};

// The wait on boarding `flow`: half its frequency (integer division) and the whole of
// it; nothing for a walking link (frequency 0 or less).
RouteWaits BoardingWait(const Flow* flow);

// The waits of a chain of flows ridden in order (`count` of them).
RouteWaits ChainWaits(const Flow* const* flows, size_t count);

// The found route's waits: its first flow and every flow that does not continue the
// one before it are boardings. All zero without a route.
RouteWaits RouteWaitsOf(const CMap& map);
