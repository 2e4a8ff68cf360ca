/*
 * Reads a feed's tables from a FeedSource into a Feed, one table at a time. Each table streams
 * through a CsvReader fed in pieces by its TableInput. Loader holds the id-to-index maps that
 * later tables resolve against, so the call order in LoadFeed is required: stops, routes, services
 * and shapes before trips, and trips and stops before stop_times and frequencies. Every method
 * writes its first failure into one shared error string and returns false, which ends the chain.
 * Optional tables that are absent return false with the string still empty, which is how the
 * callers tell absence from failure.
 */
#include "gtfs/gtfs_loader.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>
#include <initializer_list>
#include <memory>
#include <unordered_map>

#include "gtfs/csv_reader.h"

namespace gtfs {

namespace {

// Only spaces are trimmed, not tabs or other whitespace.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// One table: its text, the reader over it, and the required columns checked.
class Table {
 public:
  // False with an error when a required table is missing or broken; an optional
  // table that is missing gives false without an error.
  bool Open(FeedSource& source, const std::string& name, bool required,
            std::initializer_list<const char*> requiredColumns, std::string* error) {
    bool present = false;
    input_ = source.Open(name, &present, error);
    // An optional table that is absent leaves `error` untouched; FeedSource sets it only when a
    // present table fails.
    if (!input_) {
      if (!present && required) *error = "the feed has no " + name;
      return false;
    }
    // In pieces: the biggest tables never sit whole in memory.
    reader_ = std::make_unique<CsvReader>(
        name, [input = input_.get()](char* out, size_t capacity, std::string* failure) {
          // The reader keeps a raw pointer to input_. input_ is declared first, so it is destroyed
          // after reader_ and outlives every read.
          return input->Read(out, capacity, failure);
        });
    if (!reader_->ReadHeader()) {
      *error = reader_->Error();
      return false;
    }
    // Only the listed columns are required. Other columns may be missing; their Column is -1 and
    // their fields read as empty.
    for (const char* column : requiredColumns) {
      if (reader_->Column(column) < 0) {
        *error = name + ": missing field " + column;
        return false;
      }
    }
    return true;
  }
  CsvReader& reader() { return *reader_; }
  int Column(const char* name) const { return reader_->Column(name); }

 private:
  std::unique_ptr<TableInput> input_;
  std::unique_ptr<CsvReader> reader_;
};

// Field readers: each sets *error (file, line, field) and returns false on a bad value.
bool ReadInt(CsvReader& r, int column, bool required, int32_t fallback, int32_t* value,
             std::string* error) {
  // An empty field either fails as "empty" or takes the fallback. A leading '+' is skipped because
  // from_chars refuses it, while '-' passes. Overflow and trailing text such as "12a" both fail.
  std::string_view text = Trim(r.Field(column));
  if (text.empty()) {
    if (required) {
      *error = r.FieldError(column, "empty");
      return false;
    }
    *value = fallback;
    return true;
  }
  const char* end = text.data() + text.size();
  auto [ptr, code] = std::from_chars(text.data() + (text[0] == '+'), end, *value);
  if (code != std::errc() || ptr != end) {
    *error = r.FieldError(column, "not a whole number: " + std::string(text));
    return false;
  }
  return true;
}

bool ReadDouble(CsvReader& r, int column, double* value, std::string* error) {
  std::string_view text = Trim(r.Field(column));
  const char* end = text.data() + text.size();
  // The empty case is parsed first, over an empty range, and only reported afterwards.
  auto [ptr, code] = std::from_chars(text.data() + (!text.empty() && text[0] == '+'), end, *value);
  if (text.empty() || code != std::errc() || ptr != end) {
    *error = r.FieldError(
        column, text.empty() ? std::string("empty") : "not a number: " + std::string(text));
    return false;
  }
  return true;
}

// An empty field is not an error; it gives kNoTime, and callers decide whether a time is needed.
bool ReadTime(CsvReader& r, int column, int32_t* seconds, std::string* error) {
  std::string_view text = Trim(r.Field(column));
  if (text.empty()) {
    *seconds = kNoTime;
    return true;
  }
  if (!ParseGtfsTime(text, seconds)) {
    *error = r.FieldError(column, "not a time (H:MM:SS): " + std::string(text));
    return false;
  }
  return true;
}

bool ReadDate(CsvReader& r, int column, int32_t* day, std::string* error) {
  if (!ParseGtfsDate(Trim(r.Field(column)), day)) {
    *error = r.FieldError(column, "not a date (YYYYMMDD): " + std::string(r.Field(column)));
    return false;
  }
  return true;
}

// One leading '#' is allowed, then exactly six hex digits: "#FF8800" gives 0xFF8800. `*has` stays
// false until the value is accepted.
bool ReadColour(CsvReader& r, int column, bool* has, uint32_t* colour, std::string* error) {
  std::string_view text = Trim(r.Field(column));
  *has = false;
  if (text.empty()) return true;
  if (text[0] == '#') text.remove_prefix(1);
  auto [ptr, code] = std::from_chars(text.data(), text.data() + text.size(), *colour, 16);
  if (text.size() != 6 || code != std::errc() || ptr != text.data() + text.size()) {
    *error = r.FieldError(column, "not a colour (RRGGBB): " + std::string(r.Field(column)));
    return false;
  }
  *has = true;
  return true;
}

// Ends a table: the reader either ran out or failed.
bool Finish(CsvReader& r, std::string* error) {
  // A reader that stopped without failing reached the end of its table.
  if (r.Failed()) {
    *error = r.Error();
    return false;
  }
  return true;
}

// Ids are looked up straight from the field's text, without making a string of it.
struct IdHash {
  using is_transparent = void;
  // With is_transparent and std::equal_to<>, a string_view field is looked up without building a
  // std::string from it.
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};
using IdMap = std::unordered_map<std::string, int32_t, IdHash, std::equal_to<>>;

// Adds id -> index; false with an error on a duplicate or empty id.
bool AddId(IdMap& ids, CsvReader& r, int column, int32_t index, std::string* error) {
  // Ids are stored untrimmed, exactly as the field holds them.
  std::string id(r.Field(column));
  if (id.empty()) {
    *error = r.FieldError(column, "empty");
    return false;
  }
  // The first row with an id keeps its index; a later row with the same id fails the whole table.
  if (!ids.emplace(std::move(id), index).second) {
    *error = r.FieldError(column, "duplicate id " + std::string(r.Field(column)));
    return false;
  }
  return true;
}

bool Lookup(const IdMap& ids, CsvReader& r, int column, const char* what, int32_t* index,
            std::string* error) {
  auto found = ids.find(r.Field(column));
  if (found == ids.end()) {
    *error =
        r.FieldError(column, std::string("unknown ") + what + " " + std::string(r.Field(column)));
    return false;
  }
  *index = found->second;
  return true;
}

// Stop times gathered per block while a table is read (1.3 MB).
constexpr size_t kStopTimeBlock = size_t{1} << 16;

// Shares the source, the feed under construction and one error string across all table readers.
// The five id maps fill as their tables are read.
struct Loader {
  FeedSource& source;
  Feed& feed;
  std::string& error;
  IdMap stopIds, routeIds, tripIds, serviceIds, shapeIds;

  bool Agencies() {
    Table t;
    if (!t.Open(source, "agency.txt", true, {"agency_name"}, &error)) return false;
    CsvReader& r = t.reader();
    const int id = t.Column("agency_id"), name = t.Column("agency_name"),
              url = t.Column("agency_url");
    // Only agency_name is required; a missing agency_id or agency_url column gives empty strings.
    while (r.Next())
      feed.agencies.push_back(
          {std::string(r.Field(id)), std::string(r.Field(name)), std::string(r.Field(url))});
    return Finish(r, &error);
  }

  bool Stops() {
    Table t;
    if (!t.Open(source, "stops.txt", true, {"stop_id"}, &error)) return false;
    CsvReader& r = t.reader();
    const int id = t.Column("stop_id"), name = t.Column("stop_name"), lat = t.Column("stop_lat"),
              lon = t.Column("stop_lon"), type = t.Column("location_type"),
              parent = t.Column("parent_station");
    while (r.Next()) {
      Stop stop;
      int32_t kind;
      // The index given to AddId is the size before push_back, which is exactly where this stop
      // will land.
      if (!AddId(stopIds, r, id, static_cast<int32_t>(feed.stops.size()), &error) ||
          !ReadInt(r, type, false, 0, &kind, &error))
        return false;
      if (kind < kStopOrPlatform || kind > kBoardingArea) {
        error = r.FieldError(type, "not a location type (0 to 4): " + std::string(r.Field(type)));
        return false;
      }
      stop.kind = static_cast<int8_t>(kind);
      stop.id = r.Field(id);
      stop.name = r.Field(name);
      stop.parentId = Trim(r.Field(parent));
      // Nodes and boarding areas may go without a position; the rest may not.
      const bool needsPosition = kind <= kEntrance;
      // A node or boarding area with a latitude present must still give a valid position. The
      // column check sits here so that a table of such stops alone may lack both columns.
      if (needsPosition || !Trim(r.Field(lat)).empty()) {
        if (lat < 0 || lon < 0) {
          error = std::string("stops.txt: missing field ") + (lat < 0 ? "stop_lat" : "stop_lon");
          return false;
        }
        if (!ReadDouble(r, lat, &stop.latitude, &error) ||
            !ReadDouble(r, lon, &stop.longitude, &error))
          return false;
        if (stop.latitude < -90 || stop.latitude > 90 || stop.longitude < -180 ||
            stop.longitude > 180) {
          error = r.RecordError("position out of range");
          return false;
        }
        stop.hasPosition = true;
      }
      feed.stops.push_back(std::move(stop));
    }
    if (!Finish(r, &error)) return false;
    // Parents are resolved only after the whole table is read, because a child may come before its
    // parent station.
    for (Stop& stop : feed.stops) {
      if (stop.parentId.empty()) continue;
      auto found = stopIds.find(stop.parentId);
      if (found == stopIds.end()) {
        error = "stops.txt: stop " + stop.id + " has an unknown parent_station " + stop.parentId;
        return false;
      }
      stop.parent = found->second;
    }
    return true;
  }

  bool Routes() {
    Table t;
    if (!t.Open(source, "routes.txt", true, {"route_id", "route_type"}, &error)) return false;
    CsvReader& r = t.reader();
    const int id = t.Column("route_id"), agency = t.Column("agency_id"),
              shortName = t.Column("route_short_name"), longName = t.Column("route_long_name"),
              type = t.Column("route_type"), colour = t.Column("route_color"),
              order = t.Column("route_sort_order");
    while (r.Next()) {
      Route route;
      // route_type must be present; colour and sort order may be empty, giving no colour and
      // kNoSortOrder.
      if (!AddId(routeIds, r, id, static_cast<int32_t>(feed.routes.size()), &error) ||
          !ReadInt(r, type, true, 0, &route.type, &error) ||
          !ReadColour(r, colour, &route.hasColour, &route.colour, &error) ||
          !ReadInt(r, order, false, kNoSortOrder, &route.sortOrder, &error))
        return false;
      route.id = r.Field(id);
      route.agencyId = r.Field(agency);
      route.shortName = Trim(r.Field(shortName));
      route.longName = Trim(r.Field(longName));
      feed.routes.push_back(std::move(route));
    }
    return Finish(r, &error);
  }

  bool Services() {
    bool any = false;
    {
      // Scoped so that calendar.txt's input is closed before calendar_dates.txt is opened.
      Table t;
      if (t.Open(source, "calendar.txt", false,
                 {"service_id", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday",
                  "sunday", "start_date", "end_date"},
                 &error)) {
        any = true;
        CsvReader& r = t.reader();
        static const char* kDays[] = {"monday", "tuesday",  "wednesday", "thursday",
                                      "friday", "saturday", "sunday"};
        int days[7];
        for (int d = 0; d < 7; ++d) days[d] = t.Column(kDays[d]);
        const int id = t.Column("service_id"), start = t.Column("start_date"),
                  end = t.Column("end_date");
        while (r.Next()) {
          Service service;
          if (!AddId(serviceIds, r, id, static_cast<int32_t>(feed.services.size()), &error))
            return false;
          service.id = r.Field(id);
          service.hasCalendar = true;
          for (int d = 0; d < 7; ++d) {
            int32_t on;
            if (!ReadInt(r, days[d], true, 0, &on, &error)) return false;
            if (on != 0 && on != 1) {
              error = r.FieldError(days[d], "not 0 or 1: " + std::string(r.Field(days[d])));
              return false;
            }
            // Bit d follows the kDays order, Monday first. Monday to Friday set gives 0x1F, that
            // is 31.
            if (on) service.weekdays |= static_cast<uint8_t>(1 << d);
          }
          if (!ReadDate(r, start, &service.startDay, &error) ||
              !ReadDate(r, end, &service.endDay, &error))
            return false;
          feed.services.push_back(std::move(service));
        }
        if (!Finish(r, &error)) return false;
      } else if (!error.empty()) {
        return false;
      }
    }
    Table t;
    if (t.Open(source, "calendar_dates.txt", false, {"service_id", "date", "exception_type"},
               &error)) {
      any = true;
      CsvReader& r = t.reader();
      const int id = t.Column("service_id"), date = t.Column("date"),
                type = t.Column("exception_type");
      while (r.Next()) {
        std::string serviceId(r.Field(id));
        if (serviceId.empty()) {
          error = r.FieldError(id, "empty");
          return false;
        }
        // A service_id seen first in calendar_dates.txt gets a Service without a calendar. Later
        // rows for it, or for a calendar service, reuse the existing entry.
        auto [entry, added] =
            serviceIds.emplace(serviceId, static_cast<int32_t>(feed.services.size()));
        if (added) {
          Service service;
          service.id = serviceId;
          feed.services.push_back(std::move(service));
        }
        int32_t day, kind;
        if (!ReadDate(r, date, &day, &error) || !ReadInt(r, type, true, 0, &kind, &error))
          return false;
        if (kind != 1 && kind != 2) {
          error = r.FieldError(type, "not 1 or 2: " + std::string(r.Field(type)));
          return false;
        }
        feed.services[entry->second].exceptions.emplace_back(day, static_cast<int8_t>(kind));
      }
      if (!Finish(r, &error)) return false;
    } else if (!error.empty()) {
      return false;
    }
    // Either table alone is enough, but a feed needs at least one of them.
    if (!any) error = "the feed has neither calendar.txt nor calendar_dates.txt";
    return any;
  }

  bool Shapes() {
    Table t;
    if (!t.Open(source, "shapes.txt", false,
                {"shape_id", "shape_pt_lat", "shape_pt_lon", "shape_pt_sequence"}, &error))
      return error.empty();
    CsvReader& r = t.reader();
    const int id = t.Column("shape_id"), lat = t.Column("shape_pt_lat"),
              lon = t.Column("shape_pt_lon"), sequence = t.Column("shape_pt_sequence");
    // Points keep their sequence number so that each shape can be ordered after the whole table is
    // read.
    std::vector<std::vector<std::pair<int32_t, std::pair<double, double>>>> points;
    std::string lastId;
    int32_t last = -1;
    while (r.Next()) {
      // Rows of one shape usually follow each other, so the map is consulted only when the id
      // changes. An id seen again later finds its existing shape.
      if (last < 0 || r.Field(id) != lastId) {
        lastId = r.Field(id);
        if (lastId.empty()) {
          error = r.FieldError(id, "empty");
          return false;
        }
        auto [entry, added] = shapeIds.emplace(lastId, static_cast<int32_t>(feed.shapes.size()));
        if (added) {
          feed.shapes.push_back(Shape{lastId, {}});
          points.emplace_back();
        }
        last = entry->second;
      }
      double la, lo;
      int32_t seq;
      if (!ReadDouble(r, lat, &la, &error) || !ReadDouble(r, lon, &lo, &error) ||
          !ReadInt(r, sequence, true, 0, &seq, &error))
        return false;
      points[last].push_back({seq, {la, lo}});
    }
    if (!Finish(r, &error)) return false;
    for (size_t s = 0; s < points.size(); ++s) {
      // The sort is stable, so points with equal sequence numbers keep their file order.
      std::stable_sort(points[s].begin(), points[s].end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      for (const auto& p : points[s]) feed.shapes[s].points.push_back(p.second);
    }
    return true;
  }

  bool Trips() {
    Table t;
    if (!t.Open(source, "trips.txt", true, {"route_id", "service_id", "trip_id"}, &error))
      return false;
    CsvReader& r = t.reader();
    const int route = t.Column("route_id"), service = t.Column("service_id"),
              id = t.Column("trip_id"), headsign = t.Column("trip_headsign"),
              direction = t.Column("direction_id"), shape = t.Column("shape_id"),
              block = t.Column("block_id");
    while (r.Next()) {
      Trip trip;
      int32_t directionId;
      if (!AddId(tripIds, r, id, static_cast<int32_t>(feed.trips.size()), &error) ||
          !Lookup(routeIds, r, route, "route", &trip.route, &error) ||
          !ReadInt(r, direction, false, -1, &directionId, &error))
        return false;
      if (directionId < -1 || directionId > 1) {
        error = r.FieldError(direction, "not 0 or 1: " + std::string(r.Field(direction)));
        return false;
      }
      trip.directionId = static_cast<int8_t>(directionId);
      // An unknown service is not an error; it leaves service at -1.
      auto known = serviceIds.find(r.Field(service));
      trip.service = known == serviceIds.end() ? -1 : known->second;
      std::string_view shapeId = Trim(r.Field(shape));
      if (!shapeId.empty()) {
        // An unknown shape_id is likewise ignored, leaving shape at -1.
        auto found = shapeIds.find(shapeId);
        trip.shape = found == shapeIds.end() ? -1 : found->second;
      }
      trip.id = r.Field(id);
      trip.headsign = Trim(r.Field(headsign));
      trip.blockId = Trim(r.Field(block));
      feed.trips.push_back(std::move(trip));
    }
    return Finish(r, &error);
  }

  bool StopTimes() {
    Table t;
    if (!t.Open(source, "stop_times.txt", true, {"trip_id", "stop_id", "stop_sequence"}, &error))
      return false;
    CsvReader& r = t.reader();
    const int trip = t.Column("trip_id"), stop = t.Column("stop_id"),
              arrival = t.Column("arrival_time"), departure = t.Column("departure_time"),
              sequence = t.Column("stop_sequence");
    // Either time column may be missing, but not both.
    if (arrival < 0 && departure < 0) {
      error = "stop_times.txt: missing field arrival_time";
      return false;
    }
    std::string lastTripId;
    int32_t lastTrip = -1;
    // Trips call at the same stops in the same order: the stop that followed this
    // trip's last stop the time before is checked first, then the table of ids.
    std::vector<int32_t> following(feed.stops.size(), -1);
    // following[s] holds the stop that came after stop s the last time the lookup ran. A match is
    // confirmed by comparing the id text, so a stale guess only costs the map lookup.
    int32_t previousStop = -1;
    // Rows are gathered in blocks and then placed once, by trip, in a vector of their
    // exact size: no copying as a vector grows, and no buffer for a sort.
    std::vector<std::vector<StopTime>> blocks;
    // Slot t+1 counts trip t's rows, so that the prefix sum below leaves each trip's start in slot
    // t.
    std::vector<size_t> tripStart(feed.trips.size() + 1, 0);
    while (r.Next()) {
      StopTime row;
      // Rows of one trip usually follow each other: look the id up once per run.
      if (lastTrip < 0 || r.Field(trip) != lastTripId) {
        // A new trip resets previousStop, so the first row of a trip never uses a guess.
        if (!Lookup(tripIds, r, trip, "trip", &lastTrip, &error)) return false;
        lastTripId = r.Field(trip);
        previousStop = -1;
      }
      row.trip = lastTrip;
      const int32_t guess = previousStop < 0 ? -1 : following[previousStop];
      if (guess >= 0 && r.Field(stop) == feed.stops[guess].id) {
        row.stop = guess;
      } else {
        if (!Lookup(stopIds, r, stop, "stop", &row.stop, &error)) return false;
        if (previousStop >= 0) following[previousStop] = row.stop;
      }
      previousStop = row.stop;
      if (!ReadInt(r, sequence, true, 0, &row.sequence, &error) ||
          !ReadTime(r, arrival, &row.arrival, &error))
        return false;
      // Most rows arrive and depart at one time, written twice.
      if (arrival >= 0 && departure >= 0 && r.Field(departure) == r.Field(arrival))
        row.departure = row.arrival;
      else if (!ReadTime(r, departure, &row.departure, &error))
        return false;
      if (blocks.empty() || blocks.back().size() == kStopTimeBlock) {
        blocks.emplace_back();
        blocks.back().reserve(kStopTimeBlock);
      }
      blocks.back().push_back(row);
      ++tripStart[row.trip + 1];
    }
    if (!Finish(r, &error)) return false;
    // Grouped by trip in the file's order, then each trip by sequence: the order of a
    // stable sort by trip and sequence.
    for (size_t t = 1; t < tripStart.size(); ++t) tripStart[t] += tripStart[t - 1];
    // For example, counts 2, 0, 3 leave tripStart as 0,2,2,5. The cursors start at 0, 2 and 2, and
    // rows are placed in the file's order within each trip.
    std::vector<size_t> next(tripStart.begin(), tripStart.end() - 1);
    feed.stopTimes.resize(tripStart.back());
    for (std::vector<StopTime>& block : blocks) {
      for (const StopTime& row : block) feed.stopTimes[next[row.trip]++] = row;
      // Each block is freed once placed, so the blocks and the final vector never both hold every
      // row.
      std::vector<StopTime>().swap(block);
    }
    auto bySequence = [](const StopTime& a, const StopTime& b) { return a.sequence < b.sequence; };
    for (size_t t = 0; t + 1 < tripStart.size(); ++t) {
      const size_t begin = tripStart[t], end = tripStart[t + 1];
      if (begin == end) continue;
      const auto first = feed.stopTimes.begin() + static_cast<ptrdiff_t>(begin);
      const auto last = feed.stopTimes.begin() + static_cast<ptrdiff_t>(end);
      // Most trips are already in sequence order, so the sort runs only when one is not.
      if (!std::is_sorted(first, last, bySequence)) std::stable_sort(first, last, bySequence);
      Trip& owner = feed.trips[t];
      owner.firstStopTime = static_cast<int32_t>(begin);
      owner.stopTimeCount = static_cast<int32_t>(end - begin);
      // A trip whose times cannot be completed keeps its rows in stopTimes but gets a count of 0,
      // so it is not used.
      if (!FillTimes(begin, end)) {
        owner.stopTimeCount = 0;
        ++feed.skippedTrips;
      }
    }
    return true;
  }

  // Gives every row of a trip both times: one stands in for the other, and rows
  // without either are interpolated by position. False when the trip's first or last
  // row has no time, or times go backwards.
  bool FillTimes(size_t begin, size_t end) {
    std::vector<StopTime>& rows = feed.stopTimes;
    for (size_t i = begin; i < end; ++i) {
      if (rows[i].arrival == kNoTime) rows[i].arrival = rows[i].departure;
      if (rows[i].departure == kNoTime) rows[i].departure = rows[i].arrival;
    }
    // Precondition: end > begin, as the caller skips trips without rows.
    if (rows[begin].departure == kNoTime || rows[end - 1].arrival == kNoTime) return false;
    size_t known = begin;
    for (size_t i = begin + 1; i < end; ++i) {
      if (rows[i].arrival == kNoTime) continue;
      for (size_t j = known + 1; j < i; ++j) {
        // Times are interpolated by row position, not by distance. For example, departure 100 at
        // row 0 and arrival 400 at row 3 give rows 1 and 2 the times 200 and 300. The product is
        // taken in 64 bits so that it cannot overflow.
        const int64_t span = rows[i].arrival - rows[known].departure;
        const int32_t t =
            rows[known].departure + static_cast<int32_t>(span * static_cast<int64_t>(j - known) /
                                                         static_cast<int64_t>(i - known));
        rows[j].arrival = rows[j].departure = t;
      }
      known = i;
    }
    // A row's departure may not come before its arrival, and an arrival may not come before the
    // previous row's departure.
    for (size_t i = begin; i < end; ++i) {
      if (rows[i].departure < rows[i].arrival) return false;
      if (i > begin && rows[i].arrival < rows[i - 1].departure) return false;
    }
    return true;
  }

  bool Transfers() {
    Table t;
    if (!t.Open(source, "transfers.txt", false, {"from_stop_id", "to_stop_id"}, &error))
      return error.empty();
    CsvReader& r = t.reader();
    const int from = t.Column("from_stop_id"), to = t.Column("to_stop_id"),
              type = t.Column("transfer_type"), time = t.Column("min_transfer_time");
    while (r.Next()) {
      Transfer transfer;
      // Rows that link trips or routes rather than stops leave the stop ids empty.
      if (Trim(r.Field(from)).empty() || Trim(r.Field(to)).empty()) continue;
      // Rows with an empty from or to stop id are skipped before these lookups, so only
      // stop-to-stop transfers are kept. An unknown stop id fails the table.
      if (!Lookup(stopIds, r, from, "stop", &transfer.from, &error) ||
          !Lookup(stopIds, r, to, "stop", &transfer.to, &error) ||
          !ReadInt(r, type, false, 0, &transfer.type, &error) ||
          !ReadInt(r, time, false, -1, &transfer.minTime, &error))
        return false;
      feed.transfers.push_back(transfer);
    }
    return Finish(r, &error);
  }

  bool Frequencies() {
    Table t;
    if (!t.Open(source, "frequencies.txt", false,
                {"trip_id", "start_time", "end_time", "headway_secs"}, &error))
      return error.empty();
    CsvReader& r = t.reader();
    const int trip = t.Column("trip_id"), start = t.Column("start_time"),
              end = t.Column("end_time"), headway = t.Column("headway_secs");
    while (r.Next()) {
      Frequency f;
      if (!Lookup(tripIds, r, trip, "trip", &f.trip, &error) ||
          !ReadTime(r, start, &f.start, &error) || !ReadTime(r, end, &f.end, &error) ||
          !ReadInt(r, headway, true, 0, &f.headway, &error))
        return false;
      // ReadTime accepts empty fields, so the need for both times and a positive headway is
      // checked here.
      if (f.start == kNoTime || f.end == kNoTime || f.headway <= 0) {
        error = r.RecordError("a frequency needs start_time, end_time and a positive headway_secs");
        return false;
      }
      feed.frequencies.push_back(f);
    }
    return Finish(r, &error);
  }

  bool Info() {
    Table t;
    if (!t.Open(source, "feed_info.txt", false, {}, &error)) return error.empty();
    CsvReader& r = t.reader();
    const int name = t.Column("feed_publisher_name"), url = t.Column("feed_publisher_url"),
              version = t.Column("feed_version"), start = t.Column("feed_start_date"),
              end = t.Column("feed_end_date");
    // Only the first row is read. Finish then reports a failure only if that row was broken.
    if (r.Next()) {
      feed.info.present = true;
      feed.info.publisherName = Trim(r.Field(name));
      feed.info.publisherUrl = Trim(r.Field(url));
      feed.info.version = Trim(r.Field(version));
      if (!Trim(r.Field(start)).empty() && !ReadDate(r, start, &feed.info.startDay, &error))
        return false;
      if (!Trim(r.Field(end)).empty() && !ReadDate(r, end, &feed.info.endDay, &error)) return false;
    }
    return Finish(r, &error);
  }
};

}  // namespace

bool LoadFeed(FeedSource& source, Feed* feed, std::string* error) {
  *feed = Feed();
  error->clear();
  // The five id maps start empty; they are filled in the order the tables are loaded below.
  Loader loader{source, *feed, *error, {}, {}, {}, {}, {}};
  // && stops at the first table that fails, leaving that table's error in *error and the feed
  // partly filled.
  return loader.Agencies() && loader.Stops() && loader.Routes() && loader.Services() &&
         loader.Shapes() && loader.Trips() && loader.StopTimes() && loader.Transfers() &&
         loader.Frequencies() && loader.Info();
}

}  // namespace gtfs
