// CImage: one map picture, decoded, with its optional overview picture and the view
// geometry that says which part of it is shown where. All CImage objects share one
// off-screen buffer, made for the first object and released with the last. Main thread
// only, except that a journey replay's worker draws and presents through it (guard the
// buffer with BufferMutex()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "mapview/image_messages.h"
#include "mapview/map_point.h"
#include "mapview/map_window.h"
#include "mapview/offscreen_buffer.h"
#include "mapview/picture_bitmap.h"
#include "mapview/reduced_pictures.h"
#include "mapview/view_geometry.h"

class CImage {
 public:
  // Decodes the map picture at `path` for the map window. Check `valid` afterwards; on
  // failure `errorText` holds the message. `window` may be null (nothing is shown; the
  // buffer is then empty).
  CImage(const char16_t* path, MapWindow* window);
  ~CImage();
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  // Decodes the overview picture and keeps the area of it (its own pixels) that stands
  // for the whole map. False, silently, when it cannot be had.
  bool LoadOverview(const char16_t* path, int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Copies errorText into dest, at most capacity characters with the terminating zero.
  void GetErrorText(char16_t* dest, size_t capacity) const;
  // Reads the window's size again; rebuilds the shared buffer when it changed.
  void WindowResized(MapWindow* window);

  // --- View geometry (view_geometry.cpp). Nothing happens on an object that is not
  // valid; its conversions report points as not visible. Z = ZOOM_LEVELS[zoomIndex].
  // Places the view so that the picture point shows at the window point; null picture
  // point = the picture's centre, null window point = the window's centre.
  void PositionView(const MapPoint* picturePoint, const MapPoint* windowPoint);
  // Moves the shown part by dx, dy steps (2 picture pixels per step at 50 % and above,
  // 3 below), never beyond the picture.
  void ScrollView(int32_t dx, int32_t dy);
  void ZoomIn();
  void ZoomOut();
  // ZoomIn, or from the strongest enlargement to the strongest reduction.
  void ZoomInCycling();
  int32_t GetZoomPercent() const;
  // Window pixels per 100 picture pixels: the zoom times the window's pixel scale.
  int32_t GeometryZoom() const;
  // The strongest level that does not exceed `percent` (the weakest if none); the view
  // is not moved. Returns the level's percentage.
  int32_t SetZoomAtMost(int32_t percent);
  // The centre of the shown part, picture pixels.
  MapPoint GetViewCentre() const;
  // Window point -> picture point in place; false when the point is outside the
  // picture's place in the window (right and bottom edges count as inside).
  bool WindowToPicture(MapPoint* point) const;
  // Picture point -> window point in place (always converted); true when it lies in the
  // shown part, edges included.
  bool PictureToWindow(MapPoint* point) const;
  void PictureRectToWindow(MapRect* rect) const;

  // --- Drawing (draw_picture.cpp).
  // Stretches the shown part into the off-screen buffer and fills the margins around it
  // with the colour of the picture's top-left pixel. At GeometryZoom 100 and above each
  // window pixel is the picture pixel under its centre; below, the picture is drawn
  // area-averaged (see ReducedPictures), made on first use at each level.
  // REQUIRES: BufferMutex() held.
  void DrawPicture();
  // Hands the buffer to the map window to be shown and sets lastShown.
  void Present();

  // The shared off-screen buffer (does not exist before the first object succeeded).
  static OffscreenBuffer& Buffer();
  static std::mutex& BufferMutex();
  // The map window the buffer belongs to (null before the first object).
  static MapWindow* Window();
  static int ObjectCount();

  // --- Fields, readable by the map view's painting.
  PictureBitmap picture;   // the decoded map picture
  PictureBitmap overview;  // the decoded overview picture, when hasOverview
  int32_t overviewLeft = 0, overviewTop = 0, overviewRight = 0, overviewBottom = 0;
  bool hasOverview = false;
  bool valid = false;
  char16_t fileName[kImagePathChars] = {};
  char16_t errorText[kImageErrorChars] = {};
  int32_t pictureWidth = 0, pictureHeight = 0;                          // picture pixels
  int32_t sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;  // picture pixels
  int32_t windowWidth = 0, windowHeight = 0;                            // window pixels
  int32_t destX = 0, destY = 0, destWidth = 0, destHeight = 0;          // window pixels
  int32_t zoomIndex = DEFAULT_ZOOM_INDEX;                               // 1 to 9
  int32_t pixelScale = 1;  // window pixels per picture pixel at 100 % (MapWindow::PixelScale)
  uint32_t lastShown = 0;  // tick count (ms) of the last Present
  int32_t navLeft = 0, navTop = 0, navRight = 0, navBottom = 0;  // navigation window, last
  // Different for every CImage made during the run: lets caches of what was drawn for one
  // picture tell it from a later one at the same address.
  uint32_t serial = 0;

 private:
  // Draws the reduced picture at GeometryZoom; false when it cannot be had.
  bool DrawReduced();

  std::unique_ptr<ReducedPictures> reduced_;  // made on first use below 100 %
};

// Puts the message for a DecodePicture result of 1 to 4 into dest and returns true;
// returns false (dest untouched) for any other result.
bool PictureErrorText(int result, const char16_t* fileName, char16_t* dest, size_t capacity);
