// The map's information pages for an imported feed: what the map is made from and
// how to read it, and a legend of the lines in their colours.
#pragma once

#include <string>
#include <vector>

#include "gtfs/dab_writer.h"
#include "gtfs/gtfs_feed.h"
#include "gtfs/network.h"

namespace gtfs {

inline constexpr char kAboutTitle[] = "About this map";
inline constexpr char kLinesTitle[] = "Lines";
// A legend longer than this is split over several pages, to keep each page's line
// well inside what the loader reads.
inline constexpr size_t kLongestPage = 30000;

// `feedName` is the feed's file name as given.
std::vector<InformationPage> MakeInformationPages(const Feed& feed, const Network& network,
                                                  const std::string& mapName,
                                                  const std::string& feedName);

// Text made safe inside HTML.
std::string EscapeHtml(std::string_view text);

}  // namespace gtfs
