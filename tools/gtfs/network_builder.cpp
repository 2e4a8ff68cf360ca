#include "gtfs/network_builder.h"

#include <algorithm>
#include <cmath>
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

// Readable colours on white for routes that give none.
constexpr uint32_t kDefaultColours[] = {0x1F5FBF, 0xD2322D, 0x2E8B3C, 0x8E44AD, 0xE07B00,
                                        0x00838F, 0xB8336A, 0x5D4037, 0x455A64, 0x7CB342};
constexpr uint32_t kWalkColour = 0x909090;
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

  bool InArea(int32_t station) const {
    const Stop& stop = feed_.stops[station];
    if (!stop.hasPosition) return false;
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
        station.name = CleanText(feed_.stops[s].name);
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
      line.colour = route.hasColour
                        ? route.colour
                        : kDefaultColours[net_.lines.size() % std::size(kDefaultColours)];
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
    return true;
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
      std::string headsign = CleanText(trip.headsign);
      if (headsign.empty()) {
        const StopTime& lastRow = feed_.stopTimes[trip.firstStopTime + trip.stopTimeCount - 1];
        headsign = CleanText(feed_.stops[stationOf_[lastRow.stop]].name);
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
    for (Pattern* p : order) {
      if (dropped.count(p)) continue;
      Run run;
      run.service = static_cast<int32_t>(variant.runs.size()) + 1;
      run.line = lineOfRoute_[p->route];
      run.frequency = TypicalHeadway(p->departures);
      run.stations = p->stations;
      run.times = TypicalHopTimes(p->hops);
      run.trips = static_cast<int32_t>(p->departures.size());
      // The most common headsign; of equals, the first in text order.
      const std::pair<const std::string, int32_t>* best = nullptr;
      for (const auto& entry : p->headsigns)
        if (!best || entry.second > best->second) best = &entry;
      run.direction = DirectionFor(best->first);
      p->run = static_cast<int32_t>(variant.runs.size());
      variant.runs.push_back(std::move(run));
    }
    MakeGlue(variant, inDay, patternOfRun, timesOfRun);
    net_.variants.push_back(std::move(variant));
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
    for (const auto& [stations, seconds] : walks) {
      const Station &a = net_.stations[stations.first], &b = net_.stations[stations.second];
      if (stations.first < stations.second || !walks.count({stations.second, stations.first}))
        sketch_.walks.push_back({{a.latitude, a.longitude}, {b.latitude, b.longitude}});
    }
  }

  // The lines along their shapes (each shape once), or straight from station to
  // station for trips without one; the stations' own positions for the marks.
  void MakeSketch() {
    std::vector<std::set<int32_t>> shapes(net_.lines.size());
    std::vector<std::set<std::vector<int32_t>>> straight(net_.lines.size());
    for (const TripRun& run : runs_) {
      const Trip& trip = feed_.trips[run.trip];
      const int32_t line = lineOfRoute_[trip.route];
      if (trip.shape >= 0 && feed_.shapes[trip.shape].points.size() >= 2) {
        shapes[line].insert(trip.shape);
        continue;
      }
      std::vector<int32_t> stations;
      for (int32_t i = trip.firstStopTime; i < trip.firstStopTime + trip.stopTimeCount; ++i) {
        const int32_t s = stationOf_[feed_.stopTimes[i].stop];
        if (feed_.stops[s].hasPosition && (stations.empty() || stations.back() != s))
          stations.push_back(s);
      }
      if (stations.size() >= 2) straight[line].insert(std::move(stations));
    }
    for (size_t l = 0; l < net_.lines.size(); ++l) {
      if (net_.lines[l].route < 0) continue;
      SketchLine line;
      line.colour = net_.lines[l].colour;
      for (int32_t shape : shapes[l]) {
        std::vector<GeoPoint> course;
        for (const auto& [lat, lon] : feed_.shapes[shape].points) course.push_back({lat, lon});
        line.courses.push_back(std::move(course));
      }
      for (const std::vector<int32_t>& stations : straight[l]) {
        std::vector<GeoPoint> course;
        for (int32_t s : stations)
          course.push_back({feed_.stops[s].latitude, feed_.stops[s].longitude});
        line.courses.push_back(std::move(course));
      }
      sketch_.lines.push_back(std::move(line));
    }
    for (const Station& station : net_.stations) {
      SketchStation mark;
      for (int32_t member : station.members)
        mark.members.push_back({feed_.stops[member].latitude, feed_.stops[member].longitude});
      sketch_.stations.push_back(std::move(mark));
    }
  }

  const Feed& feed_;
  const BuildOptions& options_;
  Network& net_;
  Sketch& sketch_;
  std::string& error_;
  std::vector<int32_t> stationOf_;
  std::vector<bool> routeSelected_;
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
