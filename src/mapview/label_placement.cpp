#include "mapview/label_placement.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

// Boxes (marks and placed names) sorted into square cells, so that a test touches only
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

  // Adds a mark's box (owner: the mark's index) or a name's (owner: NameOwner of its
  // request). Returns the entry, for Remove.
  int32_t Add(const LabelRect& box, int32_t owner) {
    const int32_t index = static_cast<int32_t>(boxes_.size());
    boxes_.push_back({box, owner, true});
    ForCells(box, [&](std::vector<int32_t>& cell) { cell.push_back(index); });
    return index;
  }
  void Remove(int32_t entry) { boxes_[entry].live = false; }

  static int32_t NameOwner(size_t request) { return -2 - static_cast<int32_t>(request); }
  static bool IsName(int32_t owner) { return owner <= -2; }
  static size_t RequestOf(int32_t owner) { return static_cast<size_t>(-2 - owner); }

  // True when the box overlaps a stored box other than the mark `except`.
  bool Hits(const LabelRect& box, int32_t except) const {
    return !Blockers(box, except, nullptr);
  }

  // The owners of the names the box overlaps, in `names` (when given); false when it
  // overlaps a mark other than `except` (or any name, without `names`).
  bool Blockers(const LabelRect& box, int32_t except, std::vector<int32_t>* names) const {
    bool free = true;
    ForCells(box, [&](const std::vector<int32_t>& cell) {
      for (int32_t i : cell) {
        if (!free) return;
        const Entry& entry = boxes_[i];
        if (!entry.live || (entry.owner >= 0 && entry.owner == except)) continue;
        if (!entry.box.Overlaps(box)) continue;
        if (names && IsName(entry.owner)) {
          if (std::find(names->begin(), names->end(), entry.owner) == names->end())
            names->push_back(entry.owner);
        } else {
          free = false;
        }
      }
    });
    return free;
  }

 private:
  struct Entry {
    LabelRect box;
    int32_t owner;
    bool live;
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
  // Each offset is from the anchor, pushed out past the side of the mark it faces
  // (sx: -1 west, 1 east; sy: -1 north, 1 south; 0: none).
  struct Offset {
    int32_t dx, dy, sx, sy;
  };
  const Offset offsets[kLabelPositions] = {
      {c, -h / 2, 1, 0},             // right
      {-c - w, -h / 2, -1, 0},       // left
      {-w / 2, -c - h, 0, -1},       // above
      {-w / 2, c, 0, 1},             // below
      {d, -d - h, 1, -1},            // upper right
      {d, d, 1, 1},                  // lower right
      {-d - w, -d - h, -1, -1},      // upper left
      {-d - w, d, -1, 1},            // lower left
      {c, -h / 2 - h, 1, 0},         // right, a line higher
      {c, h / 2, 1, 0},              // right, a line lower
      {-c - w, -h / 2 - h, -1, 0},   // left, a line higher
      {-c - w, h / 2, -1, 0},        // left, a line lower
      {0, -c - h, 0, -1},            // above, starting at the station
      {-w, -c - h, 0, -1},           // above, ending at the station
      {0, c, 0, 1},                  // below, starting at the station
      {-w, c, 0, 1},                 // below, ending at the station
  };
  const Offset& o = offsets[index % kLabelPositions];
  const MapPoint a = request.anchor;
  const LabelRect& own = request.own;
  const bool mark = own.right > own.left && own.bottom > own.top;
  const auto reach = [mark](int32_t side, int32_t west, int32_t east) {
    if (!mark || side == 0) return 0;
    return side < 0 ? -std::max(west, 0) : std::max(east, 0);
  };
  const int32_t left = a.x + o.dx + reach(o.sx, a.x - own.left, own.right - a.x);
  const int32_t top = a.y + o.dy + reach(o.sy, a.y - own.top, own.bottom - a.y);
  return {left, top, left + w, top + h};
}

std::vector<LabelPlace> PlaceLabels(const std::vector<LabelRequest>& requests,
                                    const std::vector<MapPoint>& markers,
                                    const LabelPlacementSettings& settings) {
  const int32_t half = settings.markerHalf;
  std::vector<LabelRect> marks;
  marks.reserve(markers.size());
  for (const MapPoint& m : markers) marks.push_back({m.x - half, m.y - half, m.x + half + 1, m.y + half + 1});
  return PlaceLabels(requests, marks, settings);
}

std::vector<LabelPlace> PlaceLabels(const std::vector<LabelRequest>& requests,
                                    const std::vector<LabelRect>& marks,
                                    const LabelPlacementSettings& settings) {
  std::vector<LabelPlace> places(requests.size());
  int32_t typical = 0, widest = 0;
  for (const LabelRequest& r : requests) typical = std::max(typical, r.height);
  for (const LabelRect& m : marks) widest = std::max({widest, m.right - m.left, m.bottom - m.top});
  BoxGrid grid(settings.bounds, std::max(typical * 4, widest * 2));
  const int32_t margin = std::max(settings.margin, 0);
  for (size_t i = 0; i < marks.size(); ++i) grid.Add(marks[i], static_cast<int32_t>(i));
  std::vector<int32_t> entries(requests.size(), -1);

  const auto usable = [&](const LabelRequest& request) {
    return request.width > 0 && request.height > 0;
  };
  // The cheapest free candidate of request i, or -1.
  const auto best = [&](size_t i, LabelRect* rect) {
    const LabelRequest& request = requests[i];
    int32_t found = -1, bestCost = std::numeric_limits<int32_t>::max();
    for (int32_t k = 0; k < kLabelCandidates && bestCost > 0; ++k) {
      const LabelRect r = CandidateRect(request, settings.clearance, settings.ringStep, k);
      if (!Inside(r, settings.bounds)) continue;
      if (grid.Hits(Grown(r, margin), request.marker)) continue;
      const int32_t cost = settings.cost ? settings.cost(r, k) : 0;
      if (cost < bestCost) found = k, bestCost = cost, *rect = r;
    }
    return found;
  };
  const auto put = [&](size_t i, int32_t k, const LabelRect& rect) {
    entries[i] = grid.Add(rect, BoxGrid::NameOwner(i));
    places[i] = {true, rect.left - requests[i].anchor.x, rect.top - requests[i].anchor.y, k};
  };
  const auto lift = [&](size_t i) {
    grid.Remove(entries[i]);
    entries[i] = -1;
    places[i] = LabelPlace();
  };

  for (size_t i = 0; i < requests.size(); ++i) {
    if (!usable(requests[i])) continue;
    LabelRect rect;
    const int32_t k = best(i, &rect);
    if (k >= 0) put(i, k, rect);
  }

  // Repair: a name left out takes a place held by a few names that can move to another
  // free place of their own; nobody placed is ever lost.
  const size_t mostMoved = static_cast<size_t>(std::max(settings.mostMoved, 0));
  for (size_t i = 0; i < requests.size() && mostMoved > 0; ++i) {
    if (places[i].placed || !usable(requests[i])) continue;
    const LabelRequest& request = requests[i];
    for (int32_t k = 0; k < kLabelCandidates && !places[i].placed; ++k) {
      const LabelRect rect = CandidateRect(request, settings.clearance, settings.ringStep, k);
      if (!Inside(rect, settings.bounds)) continue;
      std::vector<int32_t> blockers;
      if (!grid.Blockers(Grown(rect, margin), request.marker, &blockers)) continue;
      if (blockers.empty() || blockers.size() > mostMoved) continue;
      std::vector<std::pair<size_t, LabelPlace>> before;
      for (int32_t owner : blockers) {
        const size_t b = BoxGrid::RequestOf(owner);
        before.push_back({b, places[b]});
        lift(b);
      }
      put(i, k, rect);
      bool moved = true;
      for (const auto& [b, old] : before) {
        LabelRect other;
        const int32_t ok = best(b, &other);
        if (ok < 0) {
          moved = false;
          break;
        }
        put(b, ok, other);
      }
      if (moved) break;
      // Undo: back as it was.
      lift(i);
      for (const auto& [b, old] : before) {
        if (places[b].placed) lift(b);
        const LabelRect back{requests[b].anchor.x + old.dx, requests[b].anchor.y + old.dy,
                             requests[b].anchor.x + old.dx + requests[b].width,
                             requests[b].anchor.y + old.dy + requests[b].height};
        put(b, old.candidate, back);
      }
    }
  }
  return places;
}
