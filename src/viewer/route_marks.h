// The marks of a found route: a target where the journey starts, ends or changes
// service, a disc in the line's colour at every other named stop. Built once after the
// route is found, drawn at every repaint in route mode.
#pragma once

#include "database/route_mark.h"

class CMap;
class UiServices;

// Replaces the map's routeMarks from its valid route (nothing without one). When memory
// is short it beeps (through `ui`, if any) and leaves none.
void BuildRouteMarks(CMap& map, UiServices* ui);
void FreeRouteMarks(CMap& map);
