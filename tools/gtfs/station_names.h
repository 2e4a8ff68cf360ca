// Station names people can pick from a list: every name in the map unique.
#pragma once

#include <string>
#include <string_view>

#include "gtfs/gtfs_feed.h"
#include "gtfs/network.h"

namespace gtfs {

// A name shared by different places gets the places' lines in brackets ("86 St (4 5 6)"),
// then the first station id where that is not enough, then a number.
void MakeStationNamesUnique(const Feed& feed, Network* network);

// A name written all in capitals ("FLATBUSH AV/AVENUE T") in title case ("Flatbush
// Av/Avenue T"): ordinals stay small ("4TH" -> "4th"), and words without a vowel that
// are no street abbreviation stay capitals ("JFK"); a small "via" may stand between
// (as in headsigns). Other names stay as they are.
std::string ReadableName(std::string_view name);

// Names and texts go into single database fields: no line breaks or control codes,
// no spaces around.
std::string CleanText(std::string_view text);

}  // namespace gtfs
