// The names and bullets of the map's categories over the picture. For each zoom, font and
// pixel ratio the names are placed once (mapview/label_placement.h) and each text is
// shaped and drawn with its light halo once into a small picture; a frame then only
// blends those pictures into the buffer, so panning costs next to nothing.
//
// From a category's label zoom up every location of it is named where a free place is
// found; below it, from kMajorNamesFrom %, the major stations (mapview/station_weights.h).
// Main thread, under CImage::BufferMutex().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "mapview/label_placement.h"
#include "mapview/map_point.h"

class CMap;
class OverlayCanvas;
struct Location;

// Half-size, in picture pixels, of the square round each station that holds its mark in
// the picture (the mark itself is measured inside it, mapview/station_marks.h).
inline constexpr int32_t kStationBoxHalfSize = 14;
// Below the label zoom, major stations are named from this zoom (percent) up.
inline constexpr int32_t kMajorNamesFrom = 25;

// A name (or bullet) once placed: premultiplied 0xAARRGGBB pixels of the text and its halo.
// Its size is known from the placement; the pixels are drawn when it first comes into
// view (most names of a map are not in the first frame).
struct LabelSprite {
  int32_t width = 0, height = 0;
  mutable std::vector<uint32_t> pixels;
  // The pixels that are not fully transparent, as runs along the rows: opaque runs are
  // copied, the others blended.
  struct Run {
    int32_t row = 0, first = 0, count = 0;
    bool opaque = false;
  };
  mutable std::vector<Run> runs;
  // Draws pixels and runs; empty once done.
  mutable std::function<void(const LabelSprite&)> draw;
};

struct PlacedLabel {
  const Location* location = nullptr;
  MapPoint picture;          // the location, picture pixels
  int32_t dx = 0, dy = 0;    // sprite's top-left from the location's window point
  int32_t candidate = -1;    // placement candidate (0 = first choice); -1 for a bullet
  const LabelSprite* sprite = nullptr;
};

struct LabelLayout {
  uint64_t key = 0;
  uint32_t generation = 0;  // counts the layouts made during the run
  int32_t zoom = 0;      // GeometryZoom the layout was made for
  int32_t wanted = 0;    // names asked for at this zoom
  std::vector<PlacedLabel> bullets, names;
  std::vector<MapPoint> stations;  // every labelled location, placement space
  std::vector<LabelRect> marks;    // each one's mark in the picture, placement space
  std::vector<std::unique_ptr<LabelSprite>> sprites;
};

// The layout for the map's view at its current zoom and the canvas's pixel ratio: the
// cached one while nothing that shapes it changed, else a new one.
const LabelLayout& StationLabelLayout(const CMap& map, OverlayCanvas& canvas);

// Blends the layout's bullets and names into the canvas at the view's scroll position;
// only those whose location is in the shown part, as every mark. `penPending` is asked
// first; nothing is drawn when it says yes.
void DrawStationLabels(const CMap& map, OverlayCanvas& canvas,
                       const std::function<bool()>& penPending);
