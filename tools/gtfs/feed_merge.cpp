/*
 * Merges a further feed into an accumulated one by appending every table. Each cross-table index
 * is shifted by the size that table had before the merge. Ids of the appended feed get a "number:"
 * prefix; agencies are the one table de-duplicated. The two feeds' info records are combined last.
 */
#include "gtfs/feed_merge.h"

#include <algorithm>

namespace gtfs {

void AppendFeed(Feed&& next, int number, Feed* into) {
  const std::string prefix = std::to_string(number) + ":";
  // The offsets are taken before anything is appended; reading the sizes later would count the new
  // rows as well.
  const auto stops = static_cast<int32_t>(into->stops.size());
  const auto routes = static_cast<int32_t>(into->routes.size());
  const auto trips = static_cast<int32_t>(into->trips.size());
  const auto stopTimes = static_cast<int32_t>(into->stopTimes.size());
  const auto services = static_cast<int32_t>(into->services.size());
  const auto shapes = static_cast<int32_t>(into->shapes.size());
  // -1 marks an absent reference and must stay -1 rather than be shifted onto a real row.
  auto moved = [](int32_t index, int32_t by) { return index < 0 ? index : index + by; };

  // One operator publishing several feeds is named once.
  for (Agency& agency : next.agencies) {
    // Agencies match on name and url together; a differing id or a differing url keeps both.
    const bool known = std::any_of(into->agencies.begin(), into->agencies.end(),
                                   [&](const Agency& a) {
                                     return a.name == agency.name && a.url == agency.url;
                                   });
    if (!known) into->agencies.push_back(std::move(agency));
  }
  for (Stop& stop : next.stops) {
    stop.id = prefix + stop.id;
    if (!stop.parentId.empty()) stop.parentId = prefix + stop.parentId;
    stop.parent = moved(stop.parent, stops);
    into->stops.push_back(std::move(stop));
  }
  for (Route& route : next.routes) {
    route.id = prefix + route.id;
    into->routes.push_back(std::move(route));
  }
  for (Trip& trip : next.trips) {
    trip.id = prefix + trip.id;
    trip.route = moved(trip.route, routes);
    trip.service = moved(trip.service, services);
    trip.shape = moved(trip.shape, shapes);
    // firstStopTime is always a real offset, even for a trip with no rows, so it is shifted
    // without the -1 test.
    trip.firstStopTime += stopTimes;
    into->trips.push_back(std::move(trip));
  }
  into->stopTimes.reserve(into->stopTimes.size() + next.stopTimes.size());
  for (StopTime row : next.stopTimes) {
    // Stop-time rows always carry valid trip and stop indices, so both are shifted
    // unconditionally.
    row.trip += trips;
    row.stop += stops;
    into->stopTimes.push_back(row);
  }
  // The appended feed's stop times can be the largest table, so its memory is released as soon as
  // the rows are copied.
  next.stopTimes = {};
  for (Service& service : next.services) {
    service.id = prefix + service.id;
    into->services.push_back(std::move(service));
  }
  for (Shape& shape : next.shapes) {
    shape.id = prefix + shape.id;
    into->shapes.push_back(std::move(shape));
  }
  for (Transfer transfer : next.transfers) {
    transfer.from = moved(transfer.from, stops);
    transfer.to = moved(transfer.to, stops);
    into->transfers.push_back(transfer);
  }
  for (Frequency frequency : next.frequencies) {
    frequency.trip = moved(frequency.trip, trips);
    into->frequencies.push_back(frequency);
  }
  into->skippedTrips += next.skippedTrips;

  // The map shows the days the feeds run together; where they share none, every day
  // of either, so that no feed is left out.
  FeedInfo& info = into->info;
  const FeedInfo& other = next.info;
  // With no info in the new feed, the accumulated info stands. With none accumulated yet, the new
  // feed's info is taken whole.
  if (!other.present) return;
  if (!info.present) {
    info = other;
    return;
  }
  if (!other.version.empty())
    info.version = info.version.empty() ? other.version : info.version + " + " + other.version;
  // A negative end day counts as open-ended. For example, 100..200 with 150..300 gives 150..200,
  // since both feeds run then. 100..120 with 150..300 share no day, so start 150 exceeds end 120
  // and the else branch widens the range to 100..300.
  const int32_t start = std::max(info.startDay, other.startDay);
  const int32_t end = info.endDay < 0 ? other.endDay
                      : other.endDay < 0 ? info.endDay
                                         : std::min(info.endDay, other.endDay);
  if (end < 0 || start <= end) {
    info.startDay = start;
    info.endDay = end;
  } else {
    info.startDay = std::min(info.startDay, other.startDay);
    info.endDay = std::max(info.endDay, other.endDay);
  }
}

}  // namespace gtfs
