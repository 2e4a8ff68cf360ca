// CMap's conversions between GPS co-ordinates and picture points through the
// map's calibration areas.
#include <cmath>
#include <cstdint>

#include "database/map.h"

namespace {

// An area that spans nothing in either unit would divide by zero: it calibrates
// nothing and is passed over. So is one whose degrees are not numbers at all.
bool IsUsable(const GpsArea& area) {
  return area.longitudeSpan != 0 && area.latitudeSpan != 0 && area.width != 0 && area.height != 0 &&
         std::isfinite(area.longitudeSpan) && std::isfinite(area.latitudeSpan) &&
         std::isfinite(area.topLatitude) && std::isfinite(area.leftLongitude);
}

}  // namespace

int CMap::GeoToPicture(double latitude, double longitude, int* x, int* y) const {
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return 0;
  for (const GpsArea* area = firstGpsArea; area; area = area->next) {
    if (!IsUsable(*area)) continue;
    double dLat = area->topLatitude - latitude;
    double dLon = longitude - area->leftLongitude;
    if (dLon < 0) dLon += 360;
    // dLon >= 0 only matters for a longitude below -180, which one turn cannot fix.
    if (dLon < 0 || dLon > area->longitudeSpan || dLat < 0 || dLat > area->latitudeSpan) continue;
    // The fractions lie in [0, 1], so the products fit the picture's int range.
    int64_t px =
        int64_t{area->left} + static_cast<int64_t>((dLon / area->longitudeSpan) * area->width);
    int64_t py =
        int64_t{area->top} + static_cast<int64_t>((dLat / area->latitudeSpan) * area->height);
    *x = static_cast<int32_t>(px);
    *y = static_cast<int32_t>(py);
    return 1;
  }
  return 0;
}

int CMap::PictureToGeo(int x, int y, double* latitude, double* longitude) const {
  for (const GpsArea* area = firstGpsArea; area; area = area->next) {
    if (!IsUsable(*area)) continue;
    int64_t dx = int64_t{x} - area->left;
    int64_t dy = int64_t{y} - area->top;
    if (dx < 0 || dx > area->width || dy < 0 || dy > area->height) continue;
    double lon =
        (area->longitudeSpan * static_cast<double>(dx)) / area->width + area->leftLongitude;
    if (lon > 180) lon -= 360;
    *longitude = lon;
    *latitude = area->topLatitude - (area->latitudeSpan * static_cast<double>(dy)) / area->height;
    return 1;
  }
  return 0;
}
