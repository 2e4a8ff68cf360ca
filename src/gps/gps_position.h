// One GPS fix as the link publishes it.
#pragma once

#include <cstdint>

struct GpsPosition {
  int32_t fixQuality = 0;  // 0: no fix; else the GGA fix quality, or 1 after a valid RMC
  double latitude = 0;     // degrees, north positive
  double longitude = 0;    // degrees, east positive

  bool usable() const { return fixQuality != 0; }
};
