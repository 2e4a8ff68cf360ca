// Where a map opens the first time, before it has a saved view: at the zoom from which its
// stations are named (at most kFirstViewMostZoom), centred where the window then shows the most of the network (each
// station counted by the lines that serve it), rather than on the picture's middle, which
// may be water or a corner of a sprawling network.
#pragma once

#include <cstdint>

class CMap;

// The closest a map opens at (percent), whatever its label zoom.
inline constexpr int32_t kFirstViewMostZoom = 200;

// Sets the map's view (zoom and position) and notes the centre in viewX, viewY and the
// zoom in viewZoom. Does nothing without a valid view.
void PlaceFirstView(CMap& map);
