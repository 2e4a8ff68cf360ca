/*
 * Opens another map's database, takes its first calibration area, and intersects that area's
 * rectangle in degrees with this map's projection bounds. The corners of the shared rectangle are
 * then placed in this map's picture through the projection and in the other picture by linear
 * scaling within the calibration area, which gives the link's two rectangles. Every failure
 * returns false with an error text that begins with the database path.
 */
#include "gtfs/related_maps.h"

#include <algorithm>
#include <cmath>

#include "database/map.h"
#include "platform/wide_text.h"

namespace gtfs {

bool LinkToMap(const std::string& databasePath, const Projection& projection, RelatedLink* link,
               std::string* error) {
  CMap other(FromUtf8(databasePath).c_str());
  if (!other.LoadDatabase(nullptr)) {
    *error = databasePath + ": " + ToUtf8(other.errorText);
    return false;
  }
  const GpsArea* area = other.firstGpsArea;
  // A zero span would make the scaling below divide by zero, and a zero or negative size gives no
  // usable rectangle, so such an area counts as none.
  if (!area || area->longitudeSpan <= 0 || area->latitudeSpan <= 0 || area->width <= 0 ||
      area->height <= 0) {
    *error = databasePath + ": the map has no calibration area";
    return false;
  }
  // The ground both maps show, in degrees.
  const double west = std::max(projection.leftLongitude, area->leftLongitude);
  const double east =
      std::min(projection.rightLongitude, area->leftLongitude + area->longitudeSpan);
  const double north = std::min(projection.topLatitude, area->topLatitude);
  // The area's bottom edge is its top minus the span, because latitude falls as picture rows grow.
  const double south = std::max(projection.bottomLatitude, area->topLatitude - area->latitudeSpan);
  if (west >= east || south >= north) {
    *error = databasePath + ": the maps show no common ground";
    return false;
  }
  auto ours = [&](double lon, double lat, int32_t* x, int32_t* y) {
    *x = static_cast<int32_t>(std::lround(projection.X(lon)));
    *y = static_cast<int32_t>(std::lround(projection.Y(lat)));
  };
  // Linear placement in the other picture: a longitude a quarter of the span east of the area's
  // left edge lands a quarter of the width to the right of area->left.
  auto theirs = [&](double lon, double lat, int32_t* x, int32_t* y) {
    *x = area->left + static_cast<int32_t>(std::lround((lon - area->leftLongitude) /
                                                       area->longitudeSpan * area->width));
    *y = area->top + static_cast<int32_t>(std::lround((area->topLatitude - lat) /
                                                      area->latitudeSpan * area->height));
  };
  ours(west, north, &link->left, &link->top);
  ours(east, south, &link->right, &link->bottom);
  theirs(west, north, &link->otherLeft, &link->otherTop);
  theirs(east, south, &link->otherRight, &link->otherBottom);
  link->mapName = ToUtf8(other.name->name);
  // Rounding can collapse a thin shared strip to no pixels even though the test in degrees passed.
  if (link->right <= link->left || link->bottom <= link->top) {
    *error = databasePath + ": the maps share too little ground for a link";
    return false;
  }
  return true;
}

}  // namespace gtfs
