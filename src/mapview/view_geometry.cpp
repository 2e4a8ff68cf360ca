// The view geometry of CImage: which part of the picture is shown where, at which zoom.
// Divisions truncate toward zero; products are taken in 64 bits so that no point from
// outside (a saved centre, a far tap) can overflow them.
#include <algorithm>

#include "mapview/image.h"

namespace {

int32_t Scale(int64_t value, int64_t multiplier, int64_t divisor) {
  return static_cast<int32_t>(value * multiplier / divisor);
}

// One axis of PositionView: picture point p shown at window point w.
void PlaceAxis(int32_t windowSize, int32_t pictureSize, int32_t zoom, int32_t p, int32_t w,
               int32_t* source, int32_t* sourceSize, int32_t* dest, int32_t* destSize) {
  *sourceSize = Scale(windowSize, 100, zoom);
  if (*sourceSize > pictureSize) {
    // Narrower than the window at this zoom: the whole picture, centred.
    *sourceSize = pictureSize;
    *source = 0;
    *destSize = std::min(Scale(pictureSize, zoom, 100), windowSize);
    *dest = (windowSize - *destSize) / 2;
    return;
  }
  *destSize = windowSize;
  *dest = 0;
  // An empty window shows nothing; without this the offset would divide by zero.
  const int64_t offset = windowSize > 0 ? int64_t{w} * *sourceSize / windowSize : 0;
  const int64_t start = std::max<int64_t>(p - offset, 0);
  *source = static_cast<int32_t>(std::min<int64_t>(start, pictureSize - *sourceSize));
}

// One axis of ScrollView.
void ScrollAxis(int32_t delta, int32_t step, int32_t pictureSize, int32_t sourceSize,
                int32_t* source) {
  const int64_t moved = std::max<int64_t>(int64_t{*source} + int64_t{delta} * step, 0);
  *source = static_cast<int32_t>(std::min<int64_t>(moved, INT32_MAX));
  if (int64_t{*source} + sourceSize > pictureSize) *source = pictureSize - sourceSize;
}

// One axis of WindowToPicture; false outside the picture's place.
bool WindowAxisToPicture(int32_t* value, int32_t dest, int32_t destSize, int32_t source,
                         int32_t pictureSize, int32_t zoom) {
  if (*value < dest || int64_t{*value} - dest > destSize) return false;
  *value = static_cast<int32_t>(
      std::min<int64_t>(source + (int64_t{*value} - dest) * 100 / zoom, pictureSize));
  return true;
}

int32_t PictureAxisToWindow(int32_t value, int32_t source, int32_t dest, int32_t zoom) {
  return static_cast<int32_t>((int64_t{value} - source) * zoom / 100 + dest);
}

}  // namespace

int32_t CImage::GetZoomPercent() const { return ZOOM_LEVELS[zoomIndex]; }

int32_t CImage::GeometryZoom() const { return GetZoomPercent() * pixelScale; }

void CImage::PositionView(const MapPoint* picturePoint, const MapPoint* windowPoint) {
  if (!valid) return;
  const MapPoint p = picturePoint ? *picturePoint : MapPoint{pictureWidth / 2, pictureHeight / 2};
  const MapPoint w = windowPoint ? *windowPoint : MapPoint{windowWidth / 2, windowHeight / 2};
  const int32_t zoom = GeometryZoom();
  PlaceAxis(windowWidth, pictureWidth, zoom, p.x, w.x, &sourceX, &sourceWidth, &destX, &destWidth);
  PlaceAxis(windowHeight, pictureHeight, zoom, p.y, w.y, &sourceY, &sourceHeight, &destY,
            &destHeight);
}

void CImage::ScrollView(int32_t dx, int32_t dy) {
  if (!valid) return;
  const int32_t zoom = GetZoomPercent();  // steps are picture pixels: the scale plays no part
  const int32_t step = zoom >= 100 ? 2 : (100 - zoom) * 4 / 100;
  ScrollAxis(dx, step, pictureWidth, sourceWidth, &sourceX);
  ScrollAxis(dy, step, pictureHeight, sourceHeight, &sourceY);
}

void CImage::ZoomIn() {
  if (!valid || ZOOM_LEVELS[zoomIndex - 1] == 0) return;
  const MapPoint centre = GetViewCentre();
  --zoomIndex;
  PositionView(&centre, nullptr);
}

void CImage::ZoomOut() {
  if (!valid || ZOOM_LEVELS[zoomIndex + 1] == 0) return;
  const MapPoint centre = GetViewCentre();
  ++zoomIndex;
  PositionView(&centre, nullptr);
}

void CImage::ZoomInCycling() {
  if (!valid) return;
  if (ZOOM_LEVELS[zoomIndex - 1] != 0) {
    ZoomIn();
  } else {
    zoomIndex = kZoomLevelLast - 1;
    ZoomOut();
  }
}

int32_t CImage::SetZoomAtMost(int32_t percent) {
  if (!valid) return GetZoomPercent();
  int32_t index = kZoomLevelFirst;
  while (index < kZoomLevelLast && ZOOM_LEVELS[index] > percent) ++index;
  zoomIndex = index;
  return ZOOM_LEVELS[index];
}

MapPoint CImage::GetViewCentre() const {
  return MapPoint{sourceX + sourceWidth / 2, sourceY + sourceHeight / 2};
}

bool CImage::WindowToPicture(MapPoint* point) const {
  if (!valid) return false;
  const int32_t zoom = GeometryZoom();
  return WindowAxisToPicture(&point->x, destX, destWidth, sourceX, pictureWidth, zoom) &&
         WindowAxisToPicture(&point->y, destY, destHeight, sourceY, pictureHeight, zoom);
}

bool CImage::PictureToWindow(MapPoint* point) const {
  if (!valid) return false;
  const bool visible = sourceX <= point->x && point->x <= sourceX + sourceWidth &&
                       sourceY <= point->y && point->y <= sourceY + sourceHeight;
  const int32_t zoom = GeometryZoom();
  point->x = PictureAxisToWindow(point->x, sourceX, destX, zoom);
  point->y = PictureAxisToWindow(point->y, sourceY, destY, zoom);
  return visible;
}

void CImage::PictureRectToWindow(MapRect* rect) const {
  if (!valid) return;
  const int32_t zoom = GeometryZoom();
  rect->left = PictureAxisToWindow(rect->left, sourceX, destX, zoom);
  rect->top = PictureAxisToWindow(rect->top, sourceY, destY, zoom);
  rect->right = PictureAxisToWindow(rect->right, sourceX, destX, zoom) + 1;
  rect->bottom = PictureAxisToWindow(rect->bottom, sourceY, destY, zoom);
}
