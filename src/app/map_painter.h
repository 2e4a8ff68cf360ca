// Painting the map window: the picture, then the marks in a fixed order, the navigation
// window, all composed in the off-screen buffer and shown with one copy.
#pragma once

#include <cstdint>

class CImage;
class CMap;
class MapWidget;
class OverlayCanvas;
struct AppState;

// Paints the current map into its buffer and shows it; a window without a shown map
// is painted white. False when nothing was drawn because a journey replay owns the
// buffer.
bool PaintMap(AppState& state, MapWidget& window);

// The route's marks: discs at its stops, then targets at its ends and changes.
void DrawRouteMarks(const CMap& map, OverlayCanvas& canvas);
// The route overview: the map faded, the route's hops in their lines' colours, the marks.
void DrawRouteLines(const CMap& map, OverlayCanvas& canvas);

// The small map in the top-left corner with the shown part outlined in red; drawn while
// the map moves. Keeps its rectangle in the view's navLeft ... navBottom.
void DrawNavigationWindow(CImage& view, OverlayCanvas& canvas);
