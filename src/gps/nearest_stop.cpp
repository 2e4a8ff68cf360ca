// CMap's searches for the stop nearest to a position, a location or a picture point.
// A stop is a named location of the loaded variant's category.
#include <cmath>
#include <cstdint>

#include "database/map.h"
#include "gps/gps_constants.h"

namespace {

// Zero in either co-ordinate counts as none, so a stop lying exactly on the equator or the prime
// meridian is treated as unplaced.
bool HasCoordinates(const Location& location) {
  return location.latitude != 0 && location.longitude != 0;
}

}  // namespace

Location* CMap::NearestStopToCoordinates(double latitude, double longitude,
                                         double* distance) const {
  Location* best = nullptr;
  // Only a stop closer than kNoDistance can become best.
  double bestDistance = kNoDistance;
  const Category* stops = flowSet ? flowSet->category : nullptr;
  double phi = latitude * kDegreesToRadians;
  double lambda = longitude * kDegreesToRadians;
  for (Category* category = firstCategory; category; category = category->next) {
    // Every location sits in exactly one category's list, so "in the variant's
    // category" is a comparison of the list walked.
    if (category->kind == 2 || category != stops) continue;
    for (Location* location = category->firstLocation; location; location = location->next) {
      if (!location->name || !HasCoordinates(*location)) continue;
      double phiStop = static_cast<double>(location->latitude) * kDegreesToRadians;
      double lambdaStop = static_cast<double>(location->longitude) * kDegreesToRadians;
      double dPhi = phiStop - phi;
      double dLambda = lambdaStop - lambda;
      // For two points one degree of longitude apart on the equator, root = sin(0.5°) ≈ 0.00873,
      // so d ≈ 0.01745 times kEarthRadiusMetres.
      double a = std::pow(std::sin(dPhi / 2), 2.0) +
                 std::pow(std::sin(dLambda / 2), 2.0) * std::cos(phiStop) * std::cos(phi);
      double root = std::sqrt(a);
      // Rounding can push root just above 1, so c is capped at asin(1); d is then half the earth's
      // circumference.
      double c = root > 1 ? std::asin(1.0) : std::asin(root);
      double d = c * 2 * kEarthRadiusMetres;
      if (d < bestDistance) {
        bestDistance = d;
        best = location;
      }
    }
  }
  if (distance) *distance = best ? bestDistance : kNoDistance;
  return best;
}

Location* CMap::NearestStopToLocation(const Location* location) const {
  if (!location) return nullptr;
  double latitude = location->latitude;
  double longitude = location->longitude;
  // A location without stored co-ordinates takes them from its picture point through the
  // calibration; when no area covers that point, they stay zero.
  if (latitude == 0 || longitude == 0)
    PictureToGeo(location->x(), location->y(), &latitude, &longitude);
  if (latitude != 0 && longitude != 0) {
    if (Location* stop = NearestStopToCoordinates(latitude, longitude, nullptr)) return stop;
  }
  // Picture distance is the fallback when no co-ordinates exist or no stop has any.
  return NearestStopToPoint(location->x(), location->y(), kNearestStopRadius);
}

Location* CMap::NearestStopToPoint(int x, int y, int radius) const {
  const Category* stops = flowSet ? flowSet->category : nullptr;
  Location* best = nullptr;
  int64_t bestDistance = INT64_MAX;
  for (Category* category = firstCategory; category; category = category->next) {
    if (category->kind == 2) continue;
    for (Location* location = category->firstLocation; location; location = location->next) {
      if (!location->name) continue;
      int64_t dx = int64_t{x} - location->x();
      int64_t dy = int64_t{y} - location->y();
      int64_t d = dx * dx + dy * dy;
      // Only locations of the stops category can win; unlike the co-ordinate search, stops without
      // co-ordinates count here too.
      if (d < bestDistance && category == stops) {
        bestDistance = d;
        best = location;
      }
    }
  }
  // Distances stay squared: with radius 50 the limit is 2500, so a stop 30 across and 40 down (900
  // + 1600 = 2500) is still found.
  if (!best || bestDistance > int64_t{radius} * radius) return nullptr;
  return best;
}
