/*
 * Turns degrees into picture pixels, picks the calibration area, and picks a zoom for station
 * names. MakeProjection sets the height from the area's shape plus a margin. It then rounds the
 * four corners as the database stores them. X, Y and ToPicture all work from those rounded
 * corners, so drawn positions and the viewer's whole-pixel positions come from the same numbers.
 * StationArea supplies the area, and LabelZoomFor takes positions already in whole pixels.
 */
#include "gtfs/map_projection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gtfs {

namespace {

constexpr double kRadians = 3.14159265358979323846 / 180;
constexpr int32_t kZoomLevels[] = {10, 15, 25, 35, 50, 100, 200, 400, 800};
// Pixels between neighbouring stations that a name needs at the zoom shown.
constexpr int64_t kLabelRoom = 30;

// A margin of one fortieth of the width, at least 16 pixels: width 1000 gives 25, width 400 gives
// 16.
int32_t MarginFor(int32_t width) { return std::max(16, width / 40); }

}  // namespace

double RoundDegrees(double degrees) {
  char text[64];
  // Printing to 7 decimals and parsing back gives exactly the value a reader of that text gets.
  std::snprintf(text, sizeof text, "%.7f", degrees);
  return std::strtod(text, nullptr);
}

double Projection::X(double longitude) const {
  return (longitude - leftLongitude) / (rightLongitude - leftLongitude) * width;
}

double Projection::Y(double latitude) const {
  return (topLatitude - latitude) / (topLatitude - bottomLatitude) * height;
}

void Projection::ToPicture(double latitude, double longitude, int32_t* x, int32_t* y) const {
  // The viewer's own arithmetic: fraction of the span times the size, cut to a whole.
  const double fx = (longitude - leftLongitude) / (rightLongitude - leftLongitude);
  const double fy = (topLatitude - latitude) / (topLatitude - bottomLatitude);
  *x = std::clamp(static_cast<int32_t>(fx * width), 0, width - 1);
  *y = std::clamp(static_cast<int32_t>(fy * height), 0, height - 1);
}

bool MakeProjection(const GeoArea& area, int32_t width, Projection* projection,
                    std::string* error) {
  if (width < kMinPictureSide || width > kMaxPictureSide) {
    *error = "the picture width must be " + std::to_string(kMinPictureSide) + " to " +
             std::to_string(kMaxPictureSide) + " pixels";
    return false;
  }
  const int32_t margin = MarginFor(width);
  // A single station or a line along a meridian still needs some extent.
  const double lonSpan = std::max(area.east - area.west, 0.001);
  const double latSpan = std::max(area.north - area.south, 0.001);
  const double middle = (area.north + area.south) / 2;
  const double perLongitude = (width - 2.0 * margin) / lonSpan;
  // At latitude 60 the cosine is 0.5, so a degree of latitude gets twice the pixels of a degree of
  // longitude; the 0.05 floor keeps areas near a pole finite.
  const double perLatitude = perLongitude / std::max(0.05, std::cos(middle * kRadians));
  const double height = std::ceil(latSpan * perLatitude) + 2.0 * margin;
  if (height > kMaxPictureSide || height < kMinPictureSide) {
    *error = "the picture would be " + std::to_string(width) + " x " +
             std::to_string(static_cast<int64_t>(height)) + " pixels; choose another --width";
    return false;
  }
  Projection p;
  p.width = width;
  p.height = static_cast<int32_t>(height);
  // When a span was widened to 0.001, the area is centred in it by moving the edge out by half the
  // added extent.
  const double west = area.west - (lonSpan - (area.east - area.west)) / 2;
  const double north = area.north + (latSpan - (area.north - area.south)) / 2;
  // Each corner is rounded on its own; right and bottom add the full picture size to the unrounded
  // left and top.
  p.leftLongitude = RoundDegrees(west - margin / perLongitude);
  p.rightLongitude = RoundDegrees(west - margin / perLongitude + width / perLongitude);
  p.topLatitude = RoundDegrees(north + margin / perLatitude);
  p.bottomLatitude = RoundDegrees(north + margin / perLatitude - p.height / perLatitude);
  *projection = p;
  return true;
}

GeoArea StationArea(const Sketch& sketch) {
  // Starts inverted, so the first node sets every side.
  GeoArea area{90, 180, -90, -180};
  for (const SketchNode& node : sketch.nodes) {
    {
      const GeoPoint& p = node.at;
      area.south = std::min(area.south, p.latitude);
      area.north = std::max(area.north, p.latitude);
      area.west = std::min(area.west, p.longitude);
      area.east = std::max(area.east, p.longitude);
    }
  }
  return area;
}

int32_t LabelZoomFor(const std::vector<std::pair<int32_t, int32_t>>& positions) {
  // With fewer than two positions there is no neighbour distance, so the middle level is used.
  if (positions.size() < 2) return kZoomLevels[5];
  std::vector<int64_t> nearest;
  // A thousand stations tell the typical distance as well as all of them.
  const size_t step = std::max<size_t>(1, positions.size() / 1000);
  for (size_t i = 0; i < positions.size(); i += step) {
    int64_t best = INT64_MAX;
    for (size_t j = 0; j < positions.size(); ++j) {
      if (i == j) continue;
      const int64_t dx = positions[i].first - positions[j].first;
      const int64_t dy = positions[i].second - positions[j].second;
      best = std::min(best, dx * dx + dy * dy);
    }
    nearest.push_back(best);
  }
  // The closer quarter of the stations decides: a city centre is where names crowd.
  const size_t quarter = nearest.size() / 4;
  std::nth_element(nearest.begin(), nearest.begin() + quarter, nearest.end());
  const double distance = std::sqrt(static_cast<double>(nearest[quarter]));
  for (int32_t zoom : kZoomLevels)
    if (distance * zoom / 100 >= kLabelRoom) return zoom;
  return kZoomLevels[std::size(kZoomLevels) - 1];
}

}  // namespace gtfs
