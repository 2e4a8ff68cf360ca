/*
 * Runs one quickest-route search from each person's station and pairs the two times at the
 * locations both reach. The first search fills a map of times from A. The second scores each
 * shared location and keeps the best one found so far in `place`.
 */
#include "journey/meeting_place.h"

#include <algorithm>
#include <unordered_map>

#include "journey/reach_map.h"
#include "journey/route_search.h"

bool FindMeetingPlace(CMap& map, const Location* a, const Location* b, MeetingPlace* place) {
  std::unordered_map<const Location*, int32_t> fromA;
  if (!VisitReached(map, a, kQuickestRoute,
                    [&](Location* l, int32_t time, int32_t) { fromA.emplace(l, time); }))
    return false;
  bool found = false;
  int64_t bestLonger = 0, bestSum = 0;
  VisitReached(map, b, kQuickestRoute, [&](Location* l, int32_t timeB, int32_t) {
    auto it = fromA.find(l);
    if (it == fromA.end()) return;
    const int32_t timeA = it->second;
    // For example, times 30 and 50 give longer 50 and sum 80. Times 40 and 40 give longer 40 and
    // sum 80, and so win.
    const int64_t longer = std::max(timeA, timeB), sum = int64_t{timeA} + timeB;
    // Visits come in category order, so a strict comparison keeps the earlier of equals.
    if (found && (longer > bestLonger || (longer == bestLonger && sum > bestSum) ||
                  (longer == bestLonger && sum == bestSum && l->id >= place->location->id)))
      return;
    found = true;
    bestLonger = longer;
    bestSum = sum;
    *place = {l, timeA, timeB};
  });
  return found;
}
