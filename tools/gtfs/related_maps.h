// Links between an imported map and another map of the same region: the part of the
// world both pictures show, as an area of each picture.
#pragma once

#include <string>

#include "gtfs/dab_writer.h"
#include "gtfs/map_projection.h"

namespace gtfs {

// Reads the other map's name and its first calibration area from its database and
// gives the link from this map to it. False with an error when the database does not
// load, has no calibration area, or the two maps share no ground.
bool LinkToMap(const std::string& databasePath, const Projection& projection, RelatedLink* link,
               std::string* error);

}  // namespace gtfs
