// Where a place lies in the map picture: a linear projection of latitude and longitude
// (longitudes shrunk by the cosine of the middle latitude, so the map keeps its shape).
// One calibration area covers the whole picture, so the viewer's GPS conversions give
// back exactly the positions the importer gave the stations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gtfs/map_sketch.h"
#include "gtfs/network_builder.h"

namespace gtfs {

inline constexpr int32_t kMaxPictureSide = 16000;  // pixels
inline constexpr int32_t kMinPictureSide = 64;

struct Projection {
  // The calibration area as written in the database (degrees rounded to 7 places):
  // picture (0, 0) is the top-left corner, (width, height) the bottom-right one.
  double topLatitude = 0, leftLongitude = 0, bottomLatitude = 0, rightLongitude = 0;
  int32_t width = 0, height = 0;

  // Fractional picture position, for drawing.
  double X(double longitude) const;
  double Y(double latitude) const;
  // Whole picture position as the viewer computes it from the calibration area
  // (fractions cut off), clamped into the picture.
  void ToPicture(double latitude, double longitude, int32_t* x, int32_t* y) const;
};

// The projection of `area` into a picture `width` pixels wide with a margin around it;
// the height follows. False with an error when the picture would be too small or large.
bool MakeProjection(const GeoArea& area, int32_t width, Projection* projection, std::string* error);

// The smallest bounding area of the stations' positions.
GeoArea StationArea(const Sketch& sketch);

// The smallest zoom (percent, one of the viewer's levels) at which three stations in
// four are far enough from their nearest neighbour to leave room for their names.
int32_t LabelZoomFor(const std::vector<std::pair<int32_t, int32_t>>& positions);

// Degrees as written into the database and read back.
double RoundDegrees(double degrees);

}  // namespace gtfs
