// Turns a feed into the map's network and the sketch of its picture.
//
// Stations: feed stations (or stops without one) served by the chosen routes; stations
// of one name joined by transfers become one complex; names shared by different
// places get their lines in brackets. Lines: one per route with trips. Variants: the
// typical weekday, Saturday and Sunday services (service_days.h); each has one run
// per distinct stop pattern of a route and direction, with the pattern's typical
// headway and hop times, then the walking links of transfers.txt, and glue where a
// block continues as another pattern.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gtfs/gtfs_feed.h"
#include "gtfs/map_sketch.h"
#include "gtfs/network.h"
#include "gtfs/timetable_figures.h"

namespace gtfs {

// A rectangle in degrees.
struct GeoArea {
  double south = 0, west = 0, north = 0, east = 0;
  bool Contains(double latitude, double longitude) const {
    return latitude >= south && latitude <= north && longitude >= west && longitude <= east;
  }
};

struct BuildOptions {
  std::vector<int32_t> routeTypes;  // empty: every route
  std::optional<GeoArea> area;      // only stations inside; runs are cut at its edge
  double walkMetres = 0;            // link stations this close by walking; 0: only transfers
};

// Limits of the map database and of what the importer writes.
inline constexpr int32_t kMaxStations = 100000;
inline constexpr int32_t kMaxLines = 1000;  // ids 1 to 1000
inline constexpr int32_t kMaxDirections = 1000;
// A pattern with fewer trips a day is left out where other patterns of its line make
// all its hops.
inline constexpr int32_t kFewestTrips = 4;
// Departures one frequencies.txt row may stand for (a day at one a minute, twice).
inline constexpr int32_t kMostFrequencyDepartures = 2880;
// Walks by distance: the default radius, and streets being longer than the straight line.
inline constexpr double kDefaultWalkMetres = 250;
inline constexpr double kWalkDetour = 1.3;
// Stops of one name at most this far apart are one place.
inline constexpr double kSamePlaceMetres = 120;
// A stop is taken for a slip of the pen (a position of 0, 0; a sign dropped) and left
// out when it lies this many times farther from the middle of the stops than three in
// four of them do, and at least this far.
inline constexpr double kFarOutsideFactor = 10;
inline constexpr double kFarOutsideMetres = 50000;
// A block continues as the next trip only when it leaves this soon after arriving.
inline constexpr int32_t kLongestLayover = 30 * 60;

bool BuildNetwork(const Feed& feed, const BuildOptions& options, Network* network, Sketch* sketch,
                  std::string* error);

}  // namespace gtfs
