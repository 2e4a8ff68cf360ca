// Several feeds as one: each table appended to the first feed's, every index moved on
// by what came before, so that nothing of one feed refers into another. Ids of the
// second and later feeds get the feed's number in front ("2:101"), so that names made
// from ids stay apart too; the first feed's ids stay as they are.
#pragma once

#include <string>
#include <vector>

#include "gtfs/gtfs_feed.h"

namespace gtfs {

// Appends `next` (feed number `number`, from 2) to `into`. The feed info becomes what
// both feeds cover together: the days both run, and each version.
void AppendFeed(Feed&& next, int number, Feed* into);

}  // namespace gtfs
