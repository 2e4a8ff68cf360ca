// The tables of a transit feed as the importer uses them. Indices refer into the
// feed's own vectors; -1 means absent. Times are seconds after midnight of the service
// day (they run past 24:00); dates are days since 1970-01-01.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gtfs {

inline constexpr int32_t kNoTime = -1;
inline constexpr int32_t kNoSortOrder = INT32_MAX;

struct Agency {
  std::string id, name, url;
};

// location_type values of stops.txt.
enum StopKind : int8_t {
  kStopOrPlatform = 0,
  kStation = 1,
  kEntrance = 2,
  kNode = 3,
  kBoardingArea = 4
};

struct Stop {
  std::string id, name;
  double latitude = 0, longitude = 0;
  bool hasPosition = false;
  int8_t kind = kStopOrPlatform;
  std::string parentId;
  int32_t parent = -1;  // index of parent_station
};

struct Route {
  std::string id, agencyId, shortName, longName;
  int32_t type = 0;
  bool hasColour = false;
  uint32_t colour = 0;  // 0xRRGGBB
  int32_t sortOrder = kNoSortOrder;
};

struct Trip {
  std::string id;
  int32_t route = -1;
  int32_t service = -1;  // -1: the service id appears in no calendar table
  std::string headsign;
  int8_t directionId = -1;  // 0, 1 or -1 when not given
  int32_t shape = -1;
  std::string blockId;
  int32_t firstStopTime = 0;  // the trip's rows in Feed::stopTimes, ordered by sequence
  int32_t stopTimeCount = 0;
};

struct StopTime {
  int32_t trip = 0;
  int32_t stop = 0;
  int32_t arrival = kNoTime;
  int32_t departure = kNoTime;
  int32_t sequence = 0;
};

// One service_id with its calendar.txt row (if any) and its calendar_dates.txt rows.
struct Service {
  std::string id;
  bool hasCalendar = false;
  uint8_t weekdays = 0;  // bit 0 Monday ... bit 6 Sunday
  int32_t startDay = 0, endDay = 0;
  std::vector<std::pair<int32_t, int8_t>> exceptions;  // day, 1 added or 2 removed
};

struct Shape {
  std::string id;
  std::vector<std::pair<double, double>> points;  // latitude, longitude in sequence order
};

struct Transfer {
  int32_t from = -1, to = -1;  // stops
  int32_t type = 0;
  int32_t minTime = -1;  // seconds, -1 when not given
};

struct Frequency {
  int32_t trip = -1;
  int32_t start = 0, end = 0, headway = 0;  // seconds
};

struct FeedInfo {
  bool present = false;
  std::string publisherName, publisherUrl, version;
  int32_t startDay = -1, endDay = -1;
};

struct Feed {
  std::vector<Agency> agencies;
  std::vector<Stop> stops;
  std::vector<Route> routes;
  std::vector<Trip> trips;
  std::vector<StopTime> stopTimes;  // grouped by trip, in sequence order
  std::vector<Service> services;
  std::vector<Shape> shapes;
  std::vector<Transfer> transfers;
  std::vector<Frequency> frequencies;
  FeedInfo info;
  int32_t skippedTrips = 0;  // trips without a known service or without usable times
};

// Date and time fields. False when the text is not of the form.
bool ParseGtfsTime(std::string_view text, int32_t* seconds);  // H:MM:SS, hours up to 999
bool ParseGtfsDate(std::string_view text, int32_t* day);      // YYYYMMDD
// Day number -> weekday, 0 Monday ... 6 Sunday; and back to YYYYMMDD text.
int WeekdayOf(int32_t day);
std::string DateText(int32_t day);  // "2026-05-26"

}  // namespace gtfs
