// MapWindow: what the map view needs from the window it shows the map in. The viewer's
// map widget implements it; tests use a fake.
#pragma once

#include <cstdint>

class OffscreenBuffer;

class MapWindow {
 public:
  virtual ~MapWindow() = default;
  // Size of the client area in device pixels.
  virtual void GetClientSize(int32_t* width, int32_t* height) const = 0;
  // Device pixels per picture pixel at 100 %: the screen's pixel ratio, so that a map
  // shows as large on a dense screen as on an ordinary one.
  virtual int32_t PixelScale() const { return 1; }
  // Copies the buffer's rectangle (0, 0, width, height) to the same place on the screen,
  // now (the widget repaints itself from the buffer).
  virtual void Present(const OffscreenBuffer& buffer, int32_t width, int32_t height) = 0;
};
