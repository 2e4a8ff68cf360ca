// Reads a feed's tables into a Feed, checking what the importer relies on. A feed it
// cannot use gives false and one message naming the file, the line and the field.
#pragma once

#include <string>

#include "gtfs/feed_source.h"
#include "gtfs/gtfs_feed.h"

namespace gtfs {

bool LoadFeed(FeedSource& source, Feed* feed, std::string* error);

}  // namespace gtfs
