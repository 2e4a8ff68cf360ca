#include "mapview/label_placement.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

// Boxes (markers and placed names) sorted into square cells, so that a test touches only
// the boxes near it.
class BoxGrid {
 public:
  BoxGrid(const LabelRect& bounds, int32_t cell) : cell_(std::max(cell, 8)) {
    left_ = bounds.left, top_ = bounds.top;
    columns_ = std::max<int32_t>(1, (bounds.right - bounds.left) / cell_ + 1);
    rows_ = std::max<int32_t>(1, (bounds.bottom - bounds.top) / cell_ + 1);
    // Far-off boxes land in the edge cells; the grid stays small on a huge picture.
    columns_ = std::min(columns_, 4096), rows_ = std::min(rows_, 4096);
    cells_.resize(static_cast<size_t>(columns_) * rows_);
  }

  // Adds the box with `owner` (a marker's index, or -1 for a name).
  void Add(const LabelRect& box, int32_t owner) {
    const int32_t index = static_cast<int32_t>(boxes_.size());
    boxes_.push_back({box, owner});
    ForCells(box, [&](std::vector<int32_t>& cell) { cell.push_back(index); });
  }

  // True when the box overlaps a stored box other than the one owned by `except`.
  bool Hits(const LabelRect& box, int32_t except) const {
    bool hit = false;
    ForCells(box, [&](const std::vector<int32_t>& cell) {
      for (int32_t i : cell) {
        if (hit) return;
        const Entry& entry = boxes_[i];
        if (entry.owner >= 0 && entry.owner == except) continue;
        hit = entry.box.Overlaps(box);
      }
    });
    return hit;
  }

 private:
  struct Entry {
    LabelRect box;
    int32_t owner;
  };

  int32_t Clamp(int64_t value, int32_t count) const {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, count - 1));
  }

  template <typename Visit>
  void ForCells(const LabelRect& box, Visit visit) const {
    const int32_t c0 = Clamp((int64_t{box.left} - left_) / cell_, columns_);
    const int32_t c1 = Clamp((int64_t{box.right} - 1 - left_) / cell_, columns_);
    const int32_t r0 = Clamp((int64_t{box.top} - top_) / cell_, rows_);
    const int32_t r1 = Clamp((int64_t{box.bottom} - 1 - top_) / cell_, rows_);
    for (int32_t r = r0; r <= r1; ++r)
      for (int32_t c = c0; c <= c1; ++c)
        visit(const_cast<std::vector<int32_t>&>(cells_[static_cast<size_t>(r) * columns_ + c]));
  }

  int32_t cell_, left_ = 0, top_ = 0, columns_ = 1, rows_ = 1;
  std::vector<std::vector<int32_t>> cells_;
  std::vector<Entry> boxes_;
};

LabelRect Grown(const LabelRect& box, int32_t by) {
  return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

bool Inside(const LabelRect& box, const LabelRect& bounds) {
  return box.left >= bounds.left && box.top >= bounds.top && box.right <= bounds.right &&
         box.bottom <= bounds.bottom;
}

}  // namespace

LabelRect CandidateRect(const LabelRequest& request, int32_t clearance, int32_t ringStep,
                        int32_t index) {
  index = std::clamp(index, 0, kLabelCandidates - 1);
  const int32_t w = request.width, h = request.height;
  // Rings further out, for stations crowded by neighbours.
  const int32_t c = clearance + (index / kLabelPositions) * ringStep;
  // Diagonals sit a little closer: the corner of the name, not its edge, faces the station.
  const int32_t d = c * 7 / 10;
  struct Offset {
    int32_t dx, dy;
  };
  const Offset offsets[kLabelPositions] = {
      {c, -h / 2},            // right
      {-c - w, -h / 2},       // left
      {-w / 2, -c - h},       // above
      {-w / 2, c},            // below
      {d, -d - h},            // upper right
      {d, d},                 // lower right
      {-d - w, -d - h},       // upper left
      {-d - w, d},            // lower left
      {c, -h / 2 - h},        // right, a line higher
      {c, h / 2},             // right, a line lower
      {-c - w, -h / 2 - h},   // left, a line higher
      {-c - w, h / 2},        // left, a line lower
      {0, -c - h},            // above, starting at the station
      {-w, -c - h},           // above, ending at the station
      {0, c},                 // below, starting at the station
      {-w, c},                // below, ending at the station
  };
  const Offset& o = offsets[index % kLabelPositions];
  const int32_t left = request.anchor.x + o.dx, top = request.anchor.y + o.dy;
  return {left, top, left + w, top + h};
}

std::vector<LabelPlace> PlaceLabels(const std::vector<LabelRequest>& requests,
                                    const std::vector<MapPoint>& markers,
                                    const LabelPlacementSettings& settings) {
  std::vector<LabelPlace> places(requests.size());
  int32_t typical = 0;
  for (const LabelRequest& r : requests) typical = std::max(typical, r.height);
  BoxGrid grid(settings.bounds, std::max(typical * 4, settings.markerHalf * 4));
  const int32_t half = settings.markerHalf, margin = std::max(settings.margin, 0);
  for (size_t i = 0; i < markers.size(); ++i) {
    const MapPoint& m = markers[i];
    grid.Add({m.x - half, m.y - half, m.x + half + 1, m.y + half + 1}, static_cast<int32_t>(i));
  }
  for (size_t i = 0; i < requests.size(); ++i) {
    const LabelRequest& request = requests[i];
    if (request.width <= 0 || request.height <= 0) continue;
    int32_t best = -1, bestCost = std::numeric_limits<int32_t>::max();
    LabelRect bestRect;
    for (int32_t k = 0; k < kLabelCandidates && bestCost > 0; ++k) {
      const LabelRect rect = CandidateRect(request, settings.clearance, settings.ringStep, k);
      if (!Inside(rect, settings.bounds)) continue;
      if (grid.Hits(Grown(rect, margin), request.marker)) continue;
      const int32_t cost = settings.cost ? settings.cost(rect, k) : 0;
      if (cost < bestCost) best = k, bestCost = cost, bestRect = rect;
    }
    if (best < 0) continue;
    grid.Add(bestRect, -1);
    places[i] = {true, bestRect.left - request.anchor.x, bestRect.top - request.anchor.y, best};
  }
  return places;
}
