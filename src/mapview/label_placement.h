// Where the names of stations go: a greedy search over candidate positions around each
// station's mark, most important stations first. A name never overlaps another name nor
// the mark of any station; among the free positions the one covering the least of the
// drawn lines wins, earlier candidates on a tie.
//
// Everything is in placement space: window pixels of the whole picture at one zoom
// (picture pixel p lies at p x zoom / 100), so one placement serves every scroll position.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "mapview/map_point.h"

// [left, right) x [top, bottom).
struct LabelRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Overlaps(const LabelRect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

struct LabelRequest {
  MapPoint anchor;               // the station
  int32_t width = 0, height = 0;  // the name's box, halo included
  int32_t marker = -1;           // index of the station's own marker, or -1
  // The station's own mark; names go round it. Empty: the anchor point alone.
  LabelRect own;
};

struct LabelPlacementSettings {
  // Half-size of the box around each marker point that no other station's name may cover
  // (when the markers are given as points).
  int32_t markerHalf = 0;
  // Gap from the station's own mark to the near edge of its name (sideways; above and
  // below too), in the first ring of candidates; each further ring is ringStep further out.
  int32_t clearance = 0;
  int32_t ringStep = 0;
  // Space kept free around every name and box; covers the one-pixel truncations of
  // drawing at another scroll position.
  int32_t margin = 1;
  LabelRect bounds;  // names stay inside
  // After the first pass, a name left out may take a place held by up to this many
  // placed names, when each of them finds another free place (0: no second pass).
  int32_t mostMoved = 2;
  // Optional: the price of candidate `index` at `rect` (say, how much of the drawn lines
  // it covers); the cheapest free candidate wins, the earlier on a tie. Without it, the
  // first free one.
  std::function<int32_t(const LabelRect& rect, int32_t index)> cost;
};

struct LabelPlace {
  bool placed = false;
  int32_t dx = 0, dy = 0;  // top-left corner of the name relative to its anchor
  int32_t candidate = -1;  // 0 = the first choice (right of the station)
};

// Positions around a station (right, left, above, below, the diagonals, right and left a
// line higher and lower, above and below flush with the station), tried in rings: the
// near ring first, then further out.
inline constexpr int32_t kLabelPositions = 16;
inline constexpr int32_t kLabelRings = 3;
inline constexpr int32_t kLabelCandidates = kLabelPositions * kLabelRings;

// The box of candidate `index` for a name of the request's size.
LabelRect CandidateRect(const LabelRequest& request, int32_t clearance, int32_t ringStep,
                        int32_t index);

// Places the requests in their order (most important first) among the marks, each the
// box a name may not cover (but its own station's name may touch). A request is left out
// when no candidate is free.
std::vector<LabelPlace> PlaceLabels(const std::vector<LabelRequest>& requests,
                                    const std::vector<LabelRect>& marks,
                                    const LabelPlacementSettings& settings);

// The same with a square of settings.markerHalf round each marker point.
std::vector<LabelPlace> PlaceLabels(const std::vector<LabelRequest>& requests,
                                    const std::vector<MapPoint>& markers,
                                    const LabelPlacementSettings& settings);
