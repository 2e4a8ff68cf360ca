// Where the GPS mark goes on a map: the map's GPS display fields, set from a fix.
#pragma once

#include "database/map.h"
#include "gps/gps_position.h"

// The once-a-second GPS update: clears gpsOnMap; with a usable fix inside a
// calibration area stores its picture point in gpsPoint, sets gpsOnMap and switches
// gpsBlink (1 becomes 2, anything else 1) so the mark pulses. Returns gpsOnMap.
int UpdateGpsDisplay(CMap* map, const GpsPosition& position);
