#include "gtfs/network_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <unordered_map>

#include "gtfs/service_days.h"
#include "gtfs/station_names.h"
#include "gtfs/timetable_figures.h"

namespace gtfs {

namespace {

// Readable colours on white for routes that give none, distinct from each other.
constexpr uint32_t kDefaultColours[] = {0x1F5FBF, 0xD2322D, 0x2E8B3C, 0x8E44AD, 0xE07B00,
                                        0x00838F, 0xB8336A, 0x5D4037, 0x455A64, 0x7CB342,
                                        0x3949AB, 0xF4511E, 0x00897B, 0xC0A000, 0x6D4C41,
                                        0xD81B60, 0x1E88E5, 0x43A047, 0x8D6E63, 0x5E35B1};
constexpr uint32_t kWalkColour = 0x909090;
constexpr uint32_t kNoColour = 0xFFFFFFFF;  // not yet given; never a feed colour
constexpr char kWalkName[] = "Walk";
constexpr int kMaxParentDepth = 16;
constexpr double kWalkingMetresPerSecond = 1.2;
constexpr int32_t kShortestWalk = 60;  // seconds, when a transfer gives no time

double MetresBetween(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRadians = 3.14159265358979323846 / 180, kEarth = 6371000;
  const double dLat = (lat2 - lat1) * kRadians, dLon = (lon2 - lon1) * kRadians;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1 * kRadians) * std::cos(lat2 * kRadians) * std::sin(dLon / 2) *
                       std::sin(dLon / 2);
  return 2 * kEarth * std::asin(std::min(1.0, std::sqrt(a)));
}

class UnionFind {
 public:
  explicit UnionFind(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
  int32_t Find(int32_t x) {
    while (parent_[x] != x) x = parent_[x] = parent_[parent_[x]];
    return x;
  }
  // The smaller index stays the root, so the result does not depend on the order.
  void Join(int32_t a, int32_t b) {
    a = Find(a), b = Find(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<int32_t> parent_;
};

// The part of a trip inside the map's area: stop-time rows [begin, end) of the feed.
struct TripRun {
  int32_t trip;
  int32_t begin, end;
  bool startsTrip, endsTrip;
};

// A run as the map sees it: the stations in order and the time at each.
struct RunTimes {
  std::vector<int32_t> stations;  // network station indices, no two consecutive alike
  std::vector<int32_t> hops;      // seconds
  int32_t departure = 0;          // seconds of the service day
};

struct Pattern {
  int32_t route = 0;
  int8_t directionId = -1;
  std::vector<int32_t> stations;
  std::vector<std::vector<int32_t>> hops;
  std::vector<int32_t> departures;
  std::map<std::string, int32_t> headsigns;
  int32_t run = -1;  // index into the variant's runs once placed
};

class Builder {
 public:
  Builder(const Feed& feed, const BuildOptions& options, Network& network, Sketch& sketch,
          std::string& error)
      : feed_(feed), options_(options), net_(network), sketch_(sketch), error_(error) {}

  bool Build() {
    ResolveStations();
    SelectRoutes();
    FindFarStops();
    days_ = FindServiceDays(feed_);
    if (days_.empty()) {
      error_ = "no day of calendar.txt or calendar_dates.txt has any service";
      return false;
    }
    FindRuns();
    if (runs_.empty()) {
      error_ = options_.area ? "no trip of the chosen routes stops twice inside the area"
                             : "no trip of the chosen routes runs on a typical day";
      return false;
    }
    if (!MakeStations() || !MakeLines()) return false;
    MakeStationNamesUnique(feed_, &net_);
    for (const ServiceDay& day : days_) MakeVariant(day);
    if (!NumberDirections()) return false;
    MakeWalks();
    MakeSketch();
    return true;
  }

 private:
  // stationOf_[stop]: the feed station a stop belongs to (itself when it has no parent).
  void ResolveStations() {
    stationOf_.resize(feed_.stops.size());
    for (size_t s = 0; s < feed_.stops.size(); ++s) {
      int32_t at = static_cast<int32_t>(s);
      for (int depth = 0; depth < kMaxParentDepth; ++depth) {
        const Stop& stop = feed_.stops[at];
        if (stop.kind == kStation || stop.parent < 0) break;
        at = stop.parent;
      }
      stationOf_[s] = at;
    }
  }

  void SelectRoutes() {
    routeSelected_.assign(feed_.routes.size(), false);
    for (size_t r = 0; r < feed_.routes.size(); ++r) {
      const auto& types = options_.routeTypes;
      routeSelected_[r] = types.empty() || std::find(types.begin(), types.end(),
                                                     feed_.routes[r].type) != types.end();
    }
  }

  // Stations of the chosen routes far away from all the others, as a position typed
  // wrong puts them: left out like stations outside the area, with a warning, so that
  // one such row does not shrink the whole network to a dot in the picture.
  void FindFarStops() {
    far_.assign(feed_.stops.size(), false);
    std::vector<bool> used(feed_.stops.size(), false);
    for (const Trip& trip : feed_.trips) {
      if (trip.route < 0 || !routeSelected_[trip.route]) continue;
      for (int32_t i = 0; i < trip.stopTimeCount; ++i)
        used[stationOf_[feed_.stopTimes[trip.firstStopTime + i].stop]] = true;
    }
    std::vector<int32_t> stations;
    std::vector<double> latitudes, longitudes;
    for (size_t s = 0; s < used.size(); ++s) {
      if (!used[s] || !feed_.stops[s].hasPosition) continue;
      stations.push_back(static_cast<int32_t>(s));
      latitudes.push_back(feed_.stops[s].latitude);
      longitudes.push_back(feed_.stops[s].longitude);
    }
    if (stations.size() < 3) return;
    auto median = [](std::vector<double> values) {
      std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
      return values[values.size() / 2];
    };
    const double middleLatitude = median(latitudes), middleLongitude = median(longitudes);
    std::vector<double> distances;
    for (int32_t s : stations)
      distances.push_back(MetresBetween(middleLatitude, middleLongitude, feed_.stops[s].latitude,
                                        feed_.stops[s].longitude));
    std::vector<double> sorted = distances;
    const size_t quarters = sorted.size() * 3 / 4;
    std::nth_element(sorted.begin(), sorted.begin() + quarters, sorted.end());
    const double limit = std::max(kFarOutsideMetres, kFarOutsideFactor * sorted[quarters]);
    int32_t count = 0;
    std::string first;
    for (size_t i = 0; i < stations.size(); ++i) {
      if (distances[i] <= limit) continue;
      far_[stations[i]] = true;
      if (count++ == 0) {
        const Stop& stop = feed_.stops[stations[i]];
        char position[64];
        std::snprintf(position, sizeof position, "%.6f, %.6f", stop.latitude, stop.longitude);
        first = CleanText(stop.id) + " " + CleanText(stop.name) + " at " + position;
      }
    }
    if (count)
      net_.warnings.push_back("stops.txt: " + std::to_string(count) +
                              " stops far from all others left out (the first: " + first + ")");
  }

  bool InArea(int32_t station) const {
    const Stop& stop = feed_.stops[station];
    if (!stop.hasPosition || far_[station]) return false;
    return !options_.area || options_.area->Contains(stop.latitude, stop.longitude);
  }

  // Every trip of a chosen route whose service runs in some variant, cut into the
  // stretches that stay inside the area and visit at least two stations.
  void FindRuns() {
    std::vector<bool> serviceUsed(feed_.services.size(), false);
    for (const ServiceDay& day : days_)
      for (int32_t s : day.services) serviceUsed[s] = true;
    for (size_t t = 0; t < feed_.trips.size(); ++t) {
      const Trip& trip = feed_.trips[t];
      if (!routeSelected_[trip.route] || trip.service < 0 || !serviceUsed[trip.service] ||
          trip.stopTimeCount < 2)
        continue;
      const int32_t first = trip.firstStopTime, last = first + trip.stopTimeCount;
      int32_t begin = -1;
      for (int32_t i = first; i <= last; ++i) {
        const bool inside = i < last && InArea(stationOf_[feed_.stopTimes[i].stop]);
        if (inside && begin < 0) begin = i;
        if (!inside && begin >= 0) {
          std::set<int32_t> distinct;
          for (int32_t j = begin; j < i; ++j) distinct.insert(stationOf_[feed_.stopTimes[j].stop]);
          if (distinct.size() >= 2)
            runs_.push_back({static_cast<int32_t>(t), begin, i, begin == first, i == last});
          begin = -1;
        }
      }
    }
  }

  // Network stations: the served feed stations, complexes joined.
  bool MakeStations() {
    std::vector<bool> served(feed_.stops.size(), false);
    for (const TripRun& run : runs_)
      for (int32_t i = run.begin; i < run.end; ++i)
        served[stationOf_[feed_.stopTimes[i].stop]] = true;
    UnionFind complexes(feed_.stops.size());
    for (const Transfer& transfer : feed_.transfers) {
      const int32_t a = stationOf_[transfer.from], b = stationOf_[transfer.to];
      if (a != b && served[a] && served[b] && transfer.type != 3 &&
          CleanText(feed_.stops[a].name) == CleanText(feed_.stops[b].name))
        complexes.Join(a, b);
    }
    JoinSamePlaces(served, complexes);
    locationOf_.assign(feed_.stops.size(), -1);
    for (size_t s = 0; s < feed_.stops.size(); ++s) {
      if (!served[s]) continue;
      const int32_t root = complexes.Find(static_cast<int32_t>(s));
      if (locationOf_[root] < 0) {
        if (static_cast<int32_t>(net_.stations.size()) == kMaxStations) {
          error_ = "the chosen routes serve more than " + std::to_string(kMaxStations) +
                   " stations, more than a map holds";
          return false;
        }
        locationOf_[root] = static_cast<int32_t>(net_.stations.size());
        Station station;
        station.id = static_cast<int32_t>(net_.stations.size()) + 1;
        station.name = ReadableName(CleanText(feed_.stops[s].name));
        if (station.name.empty()) station.name = CleanText(feed_.stops[s].id);
        net_.stations.push_back(std::move(station));
      }
      locationOf_[s] = locationOf_[root];
      net_.stations[locationOf_[s]].members.push_back(static_cast<int32_t>(s));
    }
    for (Station& station : net_.stations) {
      for (int32_t member : station.members) {
        station.latitude += feed_.stops[member].latitude;
        station.longitude += feed_.stops[member].longitude;
      }
      station.latitude /= static_cast<double>(station.members.size());
      station.longitude /= static_cast<double>(station.members.size());
      if (station.members.size() > 1) ++net_.complexes;
    }
    return true;
  }

  // A stop's name as it tells the place: readable, and the streets of a corner in
  // one order ("Fulton St/Smith St" is "Smith St/Fulton St").
  static std::string PlaceKey(std::string_view name) {
    const std::string readable = ReadableName(CleanText(name));
    std::vector<std::string> streets;
    for (size_t begin = 0;;) {
      const size_t slash = readable.find('/', begin);
      streets.push_back(CleanText(readable.substr(begin, slash - begin)));
      if (slash == std::string::npos) break;
      begin = slash + 1;
    }
    std::sort(streets.begin(), streets.end());
    std::string key;
    for (const std::string& street : streets) key += (key.empty() ? "" : "/") + street;
    return key;
  }

  // Stops of one name this close are one place (the corners of one intersection, the
  // two sides of a street, a station and the bus stop of a feed that writes the name
  // in capitals): one location, where a change costs a transfer as at a
  // complex. Compared in order of latitude, so only near neighbours are looked at.
  void JoinSamePlaces(const std::vector<bool>& served, UnionFind& complexes) const {
    std::map<std::string, std::vector<int32_t>> byName;
    for (size_t s = 0; s < feed_.stops.size(); ++s)
      if (served[s] && feed_.stops[s].hasPosition)
        byName[PlaceKey(feed_.stops[s].name)].push_back(static_cast<int32_t>(s));
    const double window = kSamePlaceMetres / 111000.0;  // degrees of latitude
    for (auto& [name, stops] : byName) {
      if (name.empty() || stops.size() < 2) continue;
      std::sort(stops.begin(), stops.end(), [&](int32_t a, int32_t b) {
        return feed_.stops[a].latitude < feed_.stops[b].latitude;
      });
      for (size_t i = 0; i < stops.size(); ++i) {
        const Stop& a = feed_.stops[stops[i]];
        for (size_t j = i + 1; j < stops.size(); ++j) {
          const Stop& b = feed_.stops[stops[j]];
          if (b.latitude - a.latitude > window) break;
          if (MetresBetween(a.latitude, a.longitude, b.latitude, b.longitude) <= kSamePlaceMetres)
            complexes.Join(stops[i], stops[j]);
        }
      }
    }
  }

  // The run's stations and times; stations that follow themselves are one stop.
  RunTimes TimesOf(const TripRun& run) const {
    RunTimes out;
    int32_t lastTime = 0;
    for (int32_t i = run.begin; i < run.end; ++i) {
      const StopTime& row = feed_.stopTimes[i];
      const int32_t station = locationOf_[stationOf_[row.stop]];
      if (!out.stations.empty() && out.stations.back() == station) {
        if (out.stations.size() == 1) out.departure = lastTime = row.departure;
        continue;
      }
      if (out.stations.empty()) {
        out.departure = lastTime = row.departure;
      } else {
        out.hops.push_back(row.arrival - lastTime);
        lastTime = row.arrival;
      }
      out.stations.push_back(station);
    }
    return out;
  }

  bool MakeLines() {
    std::vector<bool> used(feed_.routes.size(), false);
    for (const TripRun& run : runs_) used[feed_.trips[run.trip].route] = true;
    std::vector<int32_t> order;
    for (size_t r = 0; r < feed_.routes.size(); ++r)
      if (used[r]) order.push_back(static_cast<int32_t>(r));
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
      return feed_.routes[a].sortOrder < feed_.routes[b].sortOrder;
    });
    if (static_cast<int32_t>(order.size()) + 1 > kMaxLines) {
      error_ = "the feed has " + std::to_string(order.size()) + " routes with trips; a map holds " +
               std::to_string(kMaxLines - 1) + " (choose some with --route-types)";
      return false;
    }
    lineOfRoute_.assign(feed_.routes.size(), -1);
    for (int32_t r : order) {
      const Route& route = feed_.routes[r];
      Line line;
      line.id = static_cast<int32_t>(net_.lines.size()) + 1;
      line.shortName = CleanText(route.shortName);
      line.longName = CleanText(route.longName);
      if (line.shortName.empty())
        line.shortName = line.longName.empty() ? CleanText(route.id) : line.longName;
      line.name = line.shortName;
      line.colour = route.hasColour ? route.colour : kNoColour;
      line.route = r;
      lineOfRoute_[r] = static_cast<int32_t>(net_.lines.size());
      net_.lines.push_back(std::move(line));
    }
    // People pick lines by name: a short name used twice gives way to the long name,
    // and the route id settles what is still alike.
    for (int pass = 0; pass < 2; ++pass) {
      std::map<std::string, int> count;
      for (const Line& line : net_.lines) ++count[line.name];
      for (Line& line : net_.lines) {
        if (count[line.name] < 2) continue;
        if (pass == 0 && !line.longName.empty() && line.longName != line.name)
          line.name = line.longName;
        else if (pass == 1)
          line.name += " (" + CleanText(feed_.routes[line.route].id) + ")";
      }
    }
    for (const TripRun& run : runs_) {
      const int32_t line = lineOfRoute_[feed_.trips[run.trip].route];
      for (int32_t i = run.begin; i < run.end; ++i) {
        std::vector<int32_t>& lines =
            net_.stations[locationOf_[stationOf_[feed_.stopTimes[i].stop]]].lines;
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
      }
    }
    for (Station& station : net_.stations) std::sort(station.lines.begin(), station.lines.end());
    ColourLines();
    return true;
  }

  // Lines without a colour of their own, in line order, each take the default colour
  // least used by the lines that share a station with it, so that lines that meet are
  // told apart (of equals, the first in the list).
  void ColourLines() {
    std::vector<std::set<int32_t>> meets(net_.lines.size());
    for (const Station& station : net_.stations)
      for (int32_t a : station.lines)
        for (int32_t b : station.lines)
          if (a != b) meets[a].insert(b);
    std::vector<int32_t> uses(std::size(kDefaultColours), 0);
    for (size_t l = 0; l < net_.lines.size(); ++l) {
      Line& line = net_.lines[l];
      if (line.colour != kNoColour) continue;
      std::vector<int32_t> nearby(std::size(kDefaultColours), 0);
      for (int32_t other : meets[l])
        for (size_t c = 0; c < std::size(kDefaultColours); ++c)
          if (net_.lines[other].colour == kDefaultColours[c]) ++nearby[c];
      size_t best = 0;
      for (size_t c = 1; c < std::size(kDefaultColours); ++c)
        if (std::tie(nearby[c], uses[c]) < std::tie(nearby[best], uses[best])) best = c;
      line.colour = kDefaultColours[best];
      ++uses[best];
    }
  }

  void MakeVariant(const ServiceDay& day) {
    Variant variant;
    variant.name = day.name;
    variant.days = day.days;
    variant.sampleDay = day.sampleDay;
    variant.dayCount = day.dayCount;
    std::vector<bool> inDay(feed_.services.size(), false);
    for (int32_t s : day.services) inDay[s] = true;

    std::unordered_map<int32_t, std::vector<const Frequency*>> frequencies;
    for (const Frequency& f : feed_.frequencies) frequencies[f.trip].push_back(&f);

    // Patterns keyed by route, direction and stations; runOf[i] = pattern of runs_[i].
    std::map<std::tuple<int32_t, int8_t, std::vector<int32_t>>, Pattern> patterns;
    std::vector<Pattern*> patternOfRun(runs_.size(), nullptr);
    std::vector<RunTimes> timesOfRun(runs_.size());
    std::vector<bool> counted(feed_.trips.size(), false);
    for (size_t r = 0; r < runs_.size(); ++r) {
      const Trip& trip = feed_.trips[runs_[r].trip];
      if (!inDay[trip.service]) continue;
      if (!counted[runs_[r].trip]) {
        counted[runs_[r].trip] = true;
        ++variant.trips;
      }
      RunTimes times = TimesOf(runs_[r]);
      if (times.stations.size() < 2) continue;
      Pattern& p = patterns[{trip.route, trip.directionId, times.stations}];
      p.route = trip.route;
      p.directionId = trip.directionId;
      p.stations = times.stations;
      // A trip run by frequencies.txt stands for one departure per headway.
      auto f = frequencies.find(runs_[r].trip);
      if (f == frequencies.end()) {
        p.departures.push_back(times.departure);
        p.hops.push_back(times.hops);
      } else {
        const int32_t offset = times.departure - feed_.stopTimes[trip.firstStopTime].departure;
        for (const Frequency* row : f->second) {
          int32_t count = 0;
          for (int64_t t = row->start; t < row->end && count < kMostFrequencyDepartures;
               t += row->headway, ++count)
            p.departures.push_back(static_cast<int32_t>(t) + offset);
        }
        p.hops.push_back(times.hops);
      }
      // Where a trip goes reads like the stations' names: in title case when the feed
      // writes capitals.
      std::string headsign = ReadableName(CleanText(trip.headsign));
      if (headsign.empty()) {
        const StopTime& lastRow = feed_.stopTimes[trip.firstStopTime + trip.stopTimeCount - 1];
        headsign = ReadableName(CleanText(feed_.stops[stationOf_[lastRow.stop]].name));
      }
      ++p.headsigns[headsign];
      patternOfRun[r] = &p;
      timesOfRun[r] = std::move(times);
    }

    // Runs in line order, each line's directions together, busiest pattern first.
    std::vector<Pattern*> order;
    for (auto& entry : patterns) order.push_back(&entry.second);
    std::stable_sort(order.begin(), order.end(), [&](const Pattern* a, const Pattern* b) {
      const int32_t la = lineOfRoute_[a->route], lb = lineOfRoute_[b->route];
      if (la != lb) return la < lb;
      if (a->directionId != b->directionId) return a->directionId < b->directionId;
      return a->departures.size() > b->departures.size();
    });
    // A rare pattern (a trip to or from the depot, a late short run) is left out
    // where the line's other patterns already make each of its hops: it would only
    // crowd the alternatives of the directions.
    std::set<std::tuple<int32_t, int32_t, int32_t>> made;  // route, from, to
    std::vector<Pattern*> busiestFirst = order;
    std::stable_sort(busiestFirst.begin(), busiestFirst.end(),
                     [](const Pattern* a, const Pattern* b) {
                       return a->departures.size() > b->departures.size();
                     });
    std::set<const Pattern*> dropped;
    for (const Pattern* p : busiestFirst) {
      bool adds = static_cast<int32_t>(p->departures.size()) >= kFewestTrips;
      for (size_t i = 0; i + 1 < p->stations.size() && !adds; ++i)
        adds = !made.count({p->route, p->stations[i], p->stations[i + 1]});
      if (!adds) {
        dropped.insert(p);
        continue;
      }
      for (size_t i = 0; i + 1 < p->stations.size(); ++i)
        made.insert({p->route, p->stations[i], p->stations[i + 1]});
    }
    std::vector<Pattern*> kept;
    for (Pattern* p : order)
      if (!dropped.count(p)) kept.push_back(p);
    for (const ServiceGroup& group : GroupPatterns(kept)) EmitGroup(group, variant);
    MakeGlue(variant, inDay, patternOfRun, timesOfRun);
    net_.variants.push_back(std::move(variant));
  }

  // The patterns of one line and direction are one service: a rider waits for "the
  // F towards Coney Island", not for one of its stopping patterns, and the directions
  // offer each ride once. A hop's time is its busiest pattern's; it runs as often as
  // all the patterns that ride it. Where the feed gives no direction, a pattern joins
  // a group only when it ends at the group's end and, once it meets the group, rides
  // its stations there (out of order: busiest first); one that meets it later, after
  // a way of its own, runs through onto it by glue.
  struct ServiceGroup {
    std::vector<Pattern*> patterns;          // the first is the busiest: the trunk
    std::map<int32_t, int32_t> next;         // station -> the station after it
    // Patterns that ride their own way (another stopping pattern) and then the group's
    // stations to its end, from the place given on: their own part is a service of
    // its own that runs through onto the group's.
    std::vector<std::pair<Pattern*, size_t>> feeders;
  };

  // Where `p` takes the group's way to the end for good: the first place from which
  // every hop is the group's (at least one hop), or 0 when there is none.
  static size_t JoinPlace(const ServiceGroup& group, const Pattern& p) {
    const Pattern& trunk = *group.patterns[0];
    if (p.route != trunk.route || p.directionId != trunk.directionId ||
        p.stations.back() != trunk.stations.back())
      return 0;
    size_t k = p.stations.size() - 1;
    while (k > 0) {
      auto found = group.next.find(p.stations[k - 1]);
      if (found == group.next.end() || found->second != p.stations[k]) break;
      --k;
    }
    return k + 1 < p.stations.size() ? k : 0;
  }

  static bool Fits(const ServiceGroup& group, const Pattern& p) {
    const Pattern& trunk = *group.patterns[0];
    if (p.route == trunk.route && p.directionId == trunk.directionId && p.directionId >= 0)
      return true;
    // Without directions: one end, one way to it.
    if (p.route != trunk.route || p.directionId != trunk.directionId ||
        p.stations.back() != trunk.stations.back())
      return false;
    size_t k = 0;
    while (k < p.stations.size() && !group.next.count(p.stations[k]) &&
           p.stations[k] != trunk.stations.back())
      ++k;
    // Meeting only at the end is no shared ride.
    if (k + 1 >= p.stations.size()) return false;
    for (size_t i = k; i + 1 < p.stations.size(); ++i) {
      auto found = group.next.find(p.stations[i]);
      if (found == group.next.end() || found->second != p.stations[i + 1]) return false;
    }
    return true;
  }

  static std::vector<ServiceGroup> GroupPatterns(const std::vector<Pattern*>& patterns) {
    std::vector<Pattern*> busiestFirst = patterns;
    std::stable_sort(busiestFirst.begin(), busiestFirst.end(),
                     [](const Pattern* a, const Pattern* b) {
                       if (a->departures.size() != b->departures.size())
                         return a->departures.size() > b->departures.size();
                       return a->stations.size() > b->stations.size();
                     });
    std::vector<ServiceGroup> groups;
    for (Pattern* p : busiestFirst) {
      ServiceGroup* home = nullptr;
      for (ServiceGroup& group : groups)
        if (!home && Fits(group, *p)) home = &group;
      // A pattern that visits a station twice keeps a group of its own.
      std::set<int32_t> distinct(p->stations.begin(), p->stations.end());
      if (distinct.size() != p->stations.size()) home = nullptr;
      if (!home && distinct.size() == p->stations.size()) {
        ServiceGroup* fed = nullptr;
        size_t k = 0;
        for (ServiceGroup& group : groups)
          if (!fed && (k = JoinPlace(group, *p)) > 0) fed = &group;
        if (fed) {
          fed->feeders.push_back({p, k});
          continue;
        }
      }
      if (!home) {
        groups.emplace_back();
        home = &groups.back();
        if (distinct.size() != p->stations.size()) {
          home->patterns.push_back(p);
          continue;
        }
      }
      home->patterns.push_back(p);
      for (size_t i = 0; i + 1 < p->stations.size(); ++i)
        home->next.emplace(p->stations[i], p->stations[i + 1]);
    }
    // Back in line order, as the patterns came.
    std::map<const Pattern*, size_t> place;
    for (size_t i = 0; i < patterns.size(); ++i) place[patterns[i]] = i;
    std::stable_sort(groups.begin(), groups.end(), [&](const ServiceGroup& a, const ServiceGroup& b) {
      return place[a.patterns[0]] < place[b.patterns[0]];
    });
    return groups;
  }

  // One service for the group: the trunk's stations, then each joining pattern's own
  // stretch up to where it meets the trunk, as flows lines of one service number.
  // Each hop runs as often as all the group's trains that ride it together.
  void EmitGroup(const ServiceGroup& group, Variant& variant) {
    const int32_t service = NextService(variant);
    std::map<std::string, int32_t> headsigns;
    // Per hop: when trains leave its first station (seconds), and its time (tenths)
    // from the busiest pattern that rides it.
    std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> leaving;
    std::map<std::pair<int32_t, int32_t>, int32_t> hopTime;
    for (Pattern* p : group.patterns) {
      for (const auto& [text, count] : p->headsigns) headsigns[text] += count;
      const std::vector<int32_t> times = TypicalHopTimes(p->hops);
      int32_t offset = 0;  // seconds from the pattern's departure
      for (size_t i = 0; i + 1 < p->stations.size(); ++i) {
        const std::pair<int32_t, int32_t> hop{p->stations[i], p->stations[i + 1]};
        std::vector<int32_t>& at = leaving[hop];
        for (int32_t d : p->departures) at.push_back(d + offset);
        hopTime.emplace(hop, times[i]);
        offset += times[i] * 6;
      }
    }
    for (const auto& [p, k] : group.feeders) {
      for (const auto& [text, count] : p->headsigns) headsigns[text] += count;
      const std::vector<int32_t> times = TypicalHopTimes(p->hops);
      int32_t offset = 0;
      for (size_t i = 0; i + 1 < p->stations.size(); ++i) {
        if (i >= k) {
          std::vector<int32_t>& at = leaving[{p->stations[i], p->stations[i + 1]}];
          for (int32_t d : p->departures) at.push_back(d + offset);
        }
        offset += times[i] * 6;
      }
    }
    const std::pair<const std::string, int32_t>* best = nullptr;
    for (const auto& entry : headsigns)
      if (!best || entry.second > best->second) best = &entry;
    const int32_t direction = DirectionFor(best->first);
    // Each hop says where most of its trains go.
    std::map<std::pair<int32_t, int32_t>, std::map<std::string, int32_t>> signs;
    for (Pattern* p : group.patterns)
      for (size_t i = 0; i + 1 < p->stations.size(); ++i)
        for (const auto& [text, count] : p->headsigns)
          signs[{p->stations[i], p->stations[i + 1]}][text] += count;
    std::map<std::pair<int32_t, int32_t>, int32_t> frequency, towards, riding;
    for (auto& [hop, at] : leaving) {
      riding[hop] = static_cast<int32_t>(at.size());
      frequency[hop] = TypicalHeadway(std::move(at));
      const std::pair<const std::string, int32_t>* most = nullptr;
      for (const auto& entry : signs[hop])
        if (!most || entry.second > most->second) most = &entry;
      towards[hop] = most ? DirectionFor(most->first) : direction;
    }
    // Where the group's trains part ways and meet again after as many stops either
    // way (one line by two tunnels), the two rides would read alike: the less busy way
    // says which it takes.
    const Pattern& trunk = *group.patterns[0];
    std::map<int32_t, size_t> onTrunk;  // station -> place along the trunk
    for (size_t i = 0; i < trunk.stations.size(); ++i) onTrunk.emplace(trunk.stations[i], i);
    std::set<std::pair<int32_t, int32_t>> labelled;
    for (size_t g = 1; g < group.patterns.size(); ++g) {
      const std::vector<int32_t>& way = group.patterns[g]->stations;
      for (size_t i = 0; i + 1 < way.size(); ++i) {
        auto from = onTrunk.find(way[i]);
        if (from == onTrunk.end() || onTrunk.count(way[i + 1])) continue;
        size_t j = i + 1;
        while (j < way.size() && !onTrunk.count(way[j])) ++j;
        if (j == way.size() || onTrunk[way[j]] != from->second + (j - i)) continue;
        const std::string via = " via " + net_.stations[way[i + 1]].name;
        for (size_t k = i; k < j; ++k) {
          const std::pair<int32_t, int32_t> hop{way[k], way[k + 1]};
          if (labelled.insert(hop).second)
            towards[hop] = DirectionFor(net_.directions[towards[hop]].text + via);
        }
        i = j - 1;
      }
    }

    std::set<std::pair<int32_t, int32_t>> emitted;
    std::map<std::pair<int32_t, int32_t>, int32_t> runOfHop;
    for (Pattern* p : group.patterns) {
      Run run;
      auto flush = [&] {
        if (run.stations.size() >= 2) {
          run.service = service;
          run.line = lineOfRoute_[p->route];
          for (size_t h = 0; h + 1 < run.stations.size(); ++h)
            runOfHop[{run.stations[h], run.stations[h + 1]}] =
                static_cast<int32_t>(variant.runs.size());
          variant.runs.push_back(std::move(run));
        }
        run = Run();
      };
      for (size_t i = 0; i + 1 < p->stations.size(); ++i) {
        const std::pair<int32_t, int32_t> hop{p->stations[i], p->stations[i + 1]};
        if (!emitted.insert(hop).second) {
          flush();
          continue;
        }
        const int32_t often = frequency[hop];
        if (!run.stations.empty() && (often != run.frequency || towards[hop] != run.direction))
          flush();
        if (run.stations.empty()) {
          run.stations.push_back(hop.first);
          run.frequency = often;
          run.direction = towards[hop];
          run.trips = riding[hop];
        }
        run.stations.push_back(hop.second);
        run.times.push_back(hopTime[hop]);
      }
      flush();
    }
    for (Pattern* p : group.patterns) {
      const size_t n = p->stations.size();
      p->run = runOfHop[{p->stations[n - 2], p->stations[n - 1]}];
    }
    // A feeder's own stations, then glue onto the group where it joins it.
    for (const auto& [p, k] : group.feeders) {
      const int32_t own = NextService(variant);
      const std::vector<int32_t> times = TypicalHopTimes(p->hops);
      const int32_t often = TypicalHeadway(p->departures);
      if (k >= 2) {
        Run run;
        run.service = own;
        run.line = lineOfRoute_[p->route];
        run.direction = direction;
        run.frequency = often;
        run.trips = static_cast<int32_t>(p->departures.size());
        run.stations.assign(p->stations.begin(), p->stations.begin() + static_cast<long>(k));
        run.times.assign(times.begin(), times.begin() + static_cast<long>(k - 1));
        variant.runs.push_back(std::move(run));
      }
      Glue glue;
      glue.serviceIn = own;
      glue.serviceOut = service;
      glue.from = p->stations[k - 1];
      glue.to = p->stations[k];
      glue.line = lineOfRoute_[p->route];
      glue.direction = direction;
      glue.frequency = often;
      glue.time = times[k - 1];
      variant.glue.push_back(glue);
      const size_t n = p->stations.size();
      p->run = runOfHop[{p->stations[n - 2], p->stations[n - 1]}];
    }
  }

  static int32_t NextService(const Variant& variant) {
    int32_t most = 0;
    for (const Run& run : variant.runs) most = std::max(most, run.service);
    return most + 1;
  }


  // Where one vehicle (one block) arrives as one pattern and leaves from the same
  // station as another soon after, a passenger may stay on board: glue, when that
  // happens on at least two trips or on half of the first pattern's trips.
  void MakeGlue(Variant& variant, const std::vector<bool>& inDay,
                const std::vector<Pattern*>& patternOfRun,
                const std::vector<RunTimes>& timesOfRun) {
    struct Leg {
      int32_t departure, arrival;
      size_t firstRun, lastRun;
    };
    std::map<std::pair<int32_t, std::string>, std::vector<Leg>> blocks;
    std::vector<int32_t> firstRunOfTrip(feed_.trips.size(), -1),
        lastRunOfTrip(feed_.trips.size(), -1);
    for (size_t r = 0; r < runs_.size(); ++r) {
      if (!patternOfRun[r]) continue;
      const int32_t t = runs_[r].trip;
      if (firstRunOfTrip[t] < 0) firstRunOfTrip[t] = static_cast<int32_t>(r);
      lastRunOfTrip[t] = static_cast<int32_t>(r);
    }
    for (size_t t = 0; t < feed_.trips.size(); ++t) {
      const Trip& trip = feed_.trips[t];
      if (trip.blockId.empty() || firstRunOfTrip[t] < 0 || !inDay[trip.service]) continue;
      const StopTime* rows = &feed_.stopTimes[trip.firstStopTime];
      blocks[{trip.service, trip.blockId}].push_back(
          {rows[0].departure, rows[trip.stopTimeCount - 1].arrival,
           static_cast<size_t>(firstRunOfTrip[t]), static_cast<size_t>(lastRunOfTrip[t])});
    }
    std::map<std::pair<int32_t, int32_t>, int32_t> continuations;  // runs (in variant) -> count
    for (auto& [key, legs] : blocks) {
      std::stable_sort(legs.begin(), legs.end(),
                       [](const Leg& a, const Leg& b) { return a.departure < b.departure; });
      for (size_t i = 0; i + 1 < legs.size(); ++i) {
        const TripRun& a = runs_[legs[i].lastRun];
        const TripRun& b = runs_[legs[i + 1].firstRun];
        if (!a.endsTrip || !b.startsTrip) continue;
        const int32_t layover = legs[i + 1].departure - legs[i].arrival;
        if (layover < 0 || layover > kLongestLayover) continue;
        const Pattern* pa = patternOfRun[legs[i].lastRun];
        const Pattern* pb = patternOfRun[legs[i + 1].firstRun];
        if (pa->run < 0 || pb->run < 0) continue;
        if (pa->stations.back() != pb->stations.front()) continue;
        // A train that turns back on its own route is no through service.
        if (pa->route == pb->route && pa->directionId != pb->directionId) continue;
        if (pa == pb && pa->stations.front() != pa->stations.back()) continue;
        ++continuations[{pa->run, pb->run}];
      }
    }
    for (const auto& [runs, count] : continuations) {
      const Run& a = variant.runs[runs.first];
      if (count < 2 && count * 2 < a.trips) continue;
      Glue glue;
      glue.serviceIn = a.service;
      glue.serviceOut = variant.runs[runs.second].service;
      glue.from = a.stations[a.stations.size() - 2];
      glue.to = a.stations.back();
      glue.line = a.line;
      glue.direction = a.direction;
      glue.frequency = a.frequency;
      glue.time = a.times.back();
      variant.glue.push_back(glue);
    }
    (void)timesOfRun;
  }

  int32_t DirectionFor(const std::string& text) {
    auto [entry, added] =
        directionIndex_.emplace(text, static_cast<int32_t>(net_.directions.size()));
    if (added) net_.directions.push_back({0, text});
    return entry->second;
  }

  // Direction ids in order of first use; beyond the id range runs go without one.
  bool NumberDirections() {
    std::vector<int32_t> idOf(net_.directions.size(), -1);
    std::vector<Direction> numbered;
    for (Variant& variant : net_.variants) {
      for (Run& run : variant.runs) {
        if (run.direction < 0) continue;
        int32_t& id = idOf[run.direction];
        if (id < 0 && static_cast<int32_t>(numbered.size()) < kMaxDirections) {
          id = static_cast<int32_t>(numbered.size());
          numbered.push_back({id + 1, net_.directions[run.direction].text});
        }
        run.direction = id;
      }
      for (Glue& glue : variant.glue)
        glue.direction = glue.direction < 0 ? -1 : idOf[glue.direction];
    }
    net_.directions = std::move(numbered);
    return true;
  }

  // Walking links between the map's stations from transfers.txt, the same in every
  // variant: the given minimum time, or a walk at an easy pace.
  void MakeWalks() {
    std::map<std::pair<int32_t, int32_t>, int32_t> walks;  // stations -> seconds
    for (const Transfer& transfer : feed_.transfers) {
      if (transfer.type == 3) continue;
      const int32_t a = locationOf_[stationOf_[transfer.from]],
                    b = locationOf_[stationOf_[transfer.to]];
      if (a < 0 || b < 0 || a == b) continue;
      int32_t seconds = transfer.minTime;
      if (seconds < 0) {
        const Stop &from = feed_.stops[transfer.from], &to = feed_.stops[transfer.to];
        const double metres =
            MetresBetween(from.latitude, from.longitude, to.latitude, to.longitude);
        seconds = std::max(kShortestWalk, static_cast<int32_t>(metres / kWalkingMetresPerSecond));
      }
      auto [entry, added] = walks.emplace(std::make_pair(a, b), seconds);
      if (!added) entry->second = std::min(entry->second, seconds);
    }
    std::map<std::pair<int32_t, int32_t>, int32_t> drawn = walks;
    WalksByDistance(&walks);
    if (walks.empty()) return;
    Line walk;
    walk.id = static_cast<int32_t>(net_.lines.size()) + 1;
    walk.name = walk.shortName = kWalkName;
    for (const Line& line : net_.lines)
      if (line.name == walk.name) walk.name = "Walking link";
    walk.colour = kWalkColour;
    const int32_t walkLine = static_cast<int32_t>(net_.lines.size());
    net_.lines.push_back(walk);
    net_.walkingLinks = static_cast<int32_t>(walks.size());
    for (Variant& variant : net_.variants) {
      for (const auto& [stations, seconds] : walks) {
        Run run;
        run.service = static_cast<int32_t>(variant.runs.size()) + 1;
        run.line = walkLine;
        run.frequency = 0;
        run.stations = {stations.first, stations.second};
        run.times = {std::max<int32_t>(1, (seconds + 5) / 6)};
        variant.runs.push_back(std::move(run));
      }
    }
    // Only the feed's own transfers are drawn: links by distance would crowd the map.
    for (const auto& [stations, seconds] : drawn) {
      const Station &a = net_.stations[stations.first], &b = net_.stations[stations.second];
      if (stations.first < stations.second || !drawn.count({stations.second, stations.first}))
        sketch_.walks.push_back({{a.latitude, a.longitude}, {b.latitude, b.longitude}});
    }
  }

  // Links both ways between stations closer than the walking radius that the feed
  // does not link itself, timed as a walk along streets (the straight distance times
  // the detour factor, at walking pace). Stations are put in a grid of cells a radius
  // wide, so each is compared only with those in its own and the eight cells around.
  void WalksByDistance(std::map<std::pair<int32_t, int32_t>, int32_t>* walks) const {
    const double radius = options_.walkMetres;
    if (radius <= 0 || net_.stations.empty()) return;
    double middle = 0;
    for (const Station& s : net_.stations) middle += s.latitude;
    middle /= static_cast<double>(net_.stations.size());
    const double cellLatitude = radius / 111000.0;
    const double cellLongitude =
        cellLatitude / std::max(0.05, std::cos(middle * 3.14159265358979323846 / 180));
    std::map<std::pair<int64_t, int64_t>, std::vector<int32_t>> grid;
    auto cellOf = [&](const Station& s) {
      return std::make_pair(static_cast<int64_t>(std::floor(s.latitude / cellLatitude)),
                            static_cast<int64_t>(std::floor(s.longitude / cellLongitude)));
    };
    for (size_t i = 0; i < net_.stations.size(); ++i)
      grid[cellOf(net_.stations[i])].push_back(static_cast<int32_t>(i));
    for (size_t i = 0; i < net_.stations.size(); ++i) {
      const Station& a = net_.stations[i];
      const auto [row, column] = cellOf(a);
      for (int64_t dr = -1; dr <= 1; ++dr) {
        for (int64_t dc = -1; dc <= 1; ++dc) {
          auto cell = grid.find({row + dr, column + dc});
          if (cell == grid.end()) continue;
          for (int32_t j : cell->second) {
            if (j == static_cast<int32_t>(i)) continue;
            const Station& b = net_.stations[j];
            const double metres = MetresBetween(a.latitude, a.longitude, b.latitude, b.longitude);
            if (metres > radius) continue;
            const int32_t seconds = std::max(
                kShortestWalk,
                static_cast<int32_t>(metres * kWalkDetour / kWalkingMetresPerSecond));
            walks->emplace(std::make_pair(static_cast<int32_t>(i), j), seconds);
          }
        }
      }
    }
  }

  // The track network the picture draws: each stop pattern's feed stations in order
  // (each distinct sequence of a line once), every hop an edge between two stops that
  // follows the trip's shape where it has one, else runs straight.
  void MakeSketch() {
    for (size_t l = 0; l < net_.lines.size(); ++l)
      if (net_.lines[l].route >= 0)
        sketch_.lines.push_back(
            {net_.lines[l].colour, ModeOfRouteType(feed_.routes[net_.lines[l].route].type)});
    std::vector<int32_t> nodeOf(feed_.stops.size(), -1);
    auto node = [&](int32_t stop) {
      if (nodeOf[stop] < 0) {
        nodeOf[stop] = static_cast<int32_t>(sketch_.nodes.size());
        sketch_.nodes.push_back(
            {{feed_.stops[stop].latitude, feed_.stops[stop].longitude}, locationOf_[stop]});
      }
      return nodeOf[stop];
    };
    std::map<std::pair<int32_t, int32_t>, int32_t> edgeOf;
    std::set<std::pair<int32_t, std::vector<int32_t>>> seen;  // line, stops
    std::set<SketchThrough> throughs;
    for (const TripRun& run : runs_) {
      const Trip& trip = feed_.trips[run.trip];
      const int32_t line = lineOfRoute_[trip.route];
      std::vector<int32_t> stops;
      for (int32_t i = run.begin; i < run.end; ++i) {
        const int32_t s = stationOf_[feed_.stopTimes[i].stop];
        if (locationOf_[s] >= 0 && (stops.empty() || stops.back() != s)) stops.push_back(s);
      }
      if (stops.size() < 2 || !seen.insert({line, stops}).second) continue;
      const Shape* shape = trip.shape >= 0 && feed_.shapes[trip.shape].points.size() >= 2
                               ? &feed_.shapes[trip.shape]
                               : nullptr;
      bool anyNew = false;
      for (size_t k = 0; k + 1 < stops.size() && !anyNew; ++k)
        anyNew = !edgeOf.count(std::minmax(node(stops[k]), node(stops[k + 1])));
      // Where each stop lies along the shape, each searched onward from the one before.
      std::vector<size_t> along;
      if (shape && anyNew) {
        for (size_t k = 0; k < stops.size(); ++k)
          along.push_back(
              NearestSegment(*shape, sketch_.nodes[node(stops[k])].at, k ? along[k - 1] : 0));
      }
      std::vector<int32_t> edges;
      for (size_t k = 0; k + 1 < stops.size(); ++k) {
        const int32_t u = node(stops[k]), v = node(stops[k + 1]);
        const auto key = std::minmax(u, v);
        auto [entry, added] = edgeOf.emplace(key, static_cast<int32_t>(sketch_.edges.size()));
        if (added) {
          SketchEdge edge;
          edge.from = key.first;
          edge.to = key.second;
          if (!along.empty())
            edge.course = ShapeBetween(*shape, sketch_.nodes[u].at, along[k],
                                       sketch_.nodes[v].at, along[k + 1]);
          else
            edge.course = {sketch_.nodes[u].at, sketch_.nodes[v].at};
          if (u > v) std::reverse(edge.course.begin(), edge.course.end());
          sketch_.edges.push_back(std::move(edge));
        }
        std::vector<int32_t>& lines = sketch_.edges[entry->second].lines;
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
        edges.push_back(entry->second);
      }
      for (size_t k = 0; k + 1 < edges.size(); ++k) {
        if (edges[k] == edges[k + 1]) continue;
        const auto [a, b] = std::minmax(edges[k], edges[k + 1]);
        throughs.insert({nodeOf[stops[k + 1]], line, a, b});
      }
    }
    for (SketchEdge& edge : sketch_.edges) std::sort(edge.lines.begin(), edge.lines.end());
    sketch_.throughs.assign(throughs.begin(), throughs.end());
    sketch_.stations.resize(net_.stations.size());
    for (size_t s = 0; s < net_.stations.size(); ++s)
      for (int32_t member : net_.stations[s].members)
        sketch_.stations[s].nodes.push_back(node(member));
  }

  // The shape segment nearest to `at` (squared degrees, longitudes as they come: close
  // enough to choose a segment), from segment `first` on; the earliest of equals.
  static size_t NearestSegment(const Shape& shape, const GeoPoint& at, size_t first) {
    size_t best = first;
    double bestDistance = 1e300;
    for (size_t i = first; i + 1 < shape.points.size(); ++i) {
      const double d = SegmentDistance(shape, i, at, nullptr);
      if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
  }

  // Squared distance from `at` to segment i of the shape, and where along it (0 to 1).
  static double SegmentDistance(const Shape& shape, size_t i, const GeoPoint& at, double* t) {
    const auto [y1, x1] = shape.points[i];
    const auto [y2, x2] = shape.points[i + 1];
    const double dx = x2 - x1, dy = y2 - y1, length = dx * dx + dy * dy;
    double f = length > 0 ? ((at.longitude - x1) * dx + (at.latitude - y1) * dy) / length : 0;
    f = std::clamp(f, 0.0, 1.0);
    if (t) *t = f;
    const double ex = x1 + f * dx - at.longitude, ey = y1 + f * dy - at.latitude;
    return ex * ex + ey * ey;
  }

  // The shape from stop `a` (nearest segment i) to stop `b` (nearest segment j), ending
  // exactly on both stops so that the drawn track meets their marks.
  static std::vector<GeoPoint> ShapeBetween(const Shape& shape, const GeoPoint& a, size_t i,
                                            const GeoPoint& b, size_t j) {
    std::vector<GeoPoint> course = {a};
    double ta = 0, tb = 0;
    SegmentDistance(shape, i, a, &ta);
    SegmentDistance(shape, j, b, &tb);
    if (j > i || (j == i && tb > ta)) {
      for (size_t p = i + 1; p <= j; ++p)
        course.push_back({shape.points[p].first, shape.points[p].second});
    }
    course.push_back(b);
    return course;
  }

  const Feed& feed_;
  const BuildOptions& options_;
  Network& net_;
  Sketch& sketch_;
  std::string& error_;
  std::vector<int32_t> stationOf_;
  std::vector<bool> routeSelected_;
  std::vector<bool> far_;  // feed stations left out for lying far from the rest
  std::vector<ServiceDay> days_;
  std::vector<TripRun> runs_;
  std::vector<int32_t> locationOf_;  // feed stop (station) -> network station, or -1
  std::vector<int32_t> lineOfRoute_;
  std::map<std::string, int32_t> directionIndex_;
};

}  // namespace

bool BuildNetwork(const Feed& feed, const BuildOptions& options, Network* network, Sketch* sketch,
                  std::string* error) {
  *network = Network();
  *sketch = Sketch();
  error->clear();
  return Builder(feed, options, *network, *sketch, *error).Build();
}

}  // namespace gtfs
