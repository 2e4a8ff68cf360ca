/*
 * Turns a fix into the map's GPS mark state; only a fix GeoToPicture can place keeps the mark
 * shown.
 */
#include "gps/gps_display.h"

int UpdateGpsDisplay(CMap* map, const GpsPosition& position) {
  map->gpsOnMap = 0;
  int x, y;
  if (position.usable() && map->GeoToPicture(position.latitude, position.longitude, &x, &y)) {
    map->gpsPoint = {x, y};
    map->gpsOnMap = 1;
    map->gpsBlink = map->gpsBlink == 1 ? 2 : 1;
  }
  return map->gpsOnMap;
}
