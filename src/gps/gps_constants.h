// The units and limits of placing a GPS position on a map.
#pragma once

inline constexpr double kEarthRadiusMetres = 6371000.0;  // EARTH_RADIUS_METRES
inline constexpr double kDegreesToRadians = 0.017453292519943295;
inline constexpr int kNearestStopRadius = 200;  // NEAREST_STOP_RADIUS, picture pixels
// The distance reported when no stop is found: the largest 32-bit float.
inline constexpr double kNoDistance = 3.4028234663852886e38;
// For showing a distance in miles next to kilometres or metres.
inline constexpr double kMilesPerMetre = 0.0006213711922373339;
