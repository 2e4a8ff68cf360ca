// How much a station matters on the map, for the order in which names are placed and for
// which names show below a category's label zoom: the line colours (trunks) and lines that
// serve it and the stations joined to it by walking links (a complex), then its own lines.
#pragma once

#include <cstdint>
#include <unordered_map>

class CMap;
struct Location;

struct StationWeight {
  int32_t complexColours = 0;  // distinct line colours there: the trunks that meet
  int32_t complexLines = 0;  // distinct lines at the station and every station walked to
  int32_t ownLines = 0;      // distinct lines at the station itself
};

// A major station, named below the label zoom where the map has room: a complex where at
// least this many trunks meet with at least that many lines.
inline constexpr int32_t kMajorStationColours = 2;
inline constexpr int32_t kMajorStationLines = 4;

inline bool IsMajorStation(const StationWeight& weight) {
  return weight.complexColours >= kMajorStationColours &&
         weight.complexLines >= kMajorStationLines;
}

// Most important first.
inline bool WeighsMore(const StationWeight& a, const StationWeight& b) {
  if (a.complexColours != b.complexColours) return a.complexColours > b.complexColours;
  if (a.complexLines != b.complexLines) return a.complexLines > b.complexLines;
  return a.ownLines > b.ownLines;
}

// One entry per location of the loaded variant's flow graph; other locations weigh 0.
std::unordered_map<const Location*, StationWeight> StationWeights(const CMap& map);
