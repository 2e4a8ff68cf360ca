// Journeys on an imported bus map against the timetable itself: a connection scan over
// one weekday's trips with footpaths, written here without the importer's network, on a
// sample of location pairs. Runs on a cut of the Brooklyn bus feed; set
// MIVO_JOURNEY_FEED to a whole feed (and MIVO_JOURNEY_PAIRS) to measure that instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "gtfs/feed_source.h"
#include "gtfs/gtfs_loader.h"
#include "gtfs/service_days.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace {

// The rider's walk: as the importer assumes it (straight line times 1.3 at 1.2 m/s),
// between stops up to 250 m apart.
constexpr double kWalkRadius = 250, kDetour = 1.3, kWalkSpeed = 1.2;
// The sampled morning: a rider turns up at the first stop every 10 minutes, 7:00-9:50.
constexpr int kFirstDeparture = 7 * 3600, kLastDeparture = 9 * 3600 + 50 * 60, kStep = 600;
constexpr int kUnreached = 1 << 30;

double Metres(const gtfs::Stop& a, const gtfs::Stop& b) {
  constexpr double kRadians = 3.14159265358979323846 / 180;
  const double x = (b.longitude - a.longitude) * kRadians *
                   std::cos((a.latitude + b.latitude) / 2 * kRadians);
  const double y = (b.latitude - a.latitude) * kRadians;
  return std::hypot(x, y) * 6371000;
}

std::string Folded(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

struct Connection {
  int from, to, departure, arrival, trip;
};

// Earliest arrival by connection scan: footpaths from every reached stop, staying on
// a trip without a change, changing only where the next trip leaves later.
class Timetable {
 public:
  explicit Timetable(const gtfs::Feed& feed, int32_t day) : feed_(feed) {
    std::vector<bool> running(feed.services.size(), false);
    for (int32_t s : gtfs::ServicesOn(feed, day)) running[s] = true;
    for (size_t t = 0; t < feed.trips.size(); ++t) {
      const gtfs::Trip& trip = feed.trips[t];
      if (trip.service < 0 || !running[trip.service]) continue;
      for (int32_t i = 1; i < trip.stopTimeCount; ++i) {
        const gtfs::StopTime& a = feed.stopTimes[trip.firstStopTime + i - 1];
        const gtfs::StopTime& b = feed.stopTimes[trip.firstStopTime + i];
        connections_.push_back({a.stop, b.stop, a.departure, b.arrival, static_cast<int>(t)});
      }
    }
    std::sort(connections_.begin(), connections_.end(),
              [](const Connection& a, const Connection& b) { return a.departure < b.departure; });
    walks_.resize(feed.stops.size());
    std::vector<int> byLatitude;
    for (size_t s = 0; s < feed.stops.size(); ++s) byLatitude.push_back(static_cast<int>(s));
    std::sort(byLatitude.begin(), byLatitude.end(), [&](int a, int b) {
      return feed.stops[a].latitude < feed.stops[b].latitude;
    });
    for (size_t i = 0; i < byLatitude.size(); ++i)
      for (size_t j = i + 1; j < byLatitude.size(); ++j) {
        const gtfs::Stop &a = feed.stops[byLatitude[i]], &b = feed.stops[byLatitude[j]];
        if ((b.latitude - a.latitude) * 111000 > kWalkRadius) break;
        const double metres = Metres(a, b);
        if (metres > kWalkRadius) continue;
        const int seconds = static_cast<int>(std::ceil(metres * kDetour / kWalkSpeed));
        walks_[byLatitude[i]].push_back({byLatitude[j], seconds});
        walks_[byLatitude[j]].push_back({byLatitude[i], seconds});
      }
  }

  // Seconds from `start` until the first of `targets` is reached from any of `sources`.
  int Travel(const std::vector<int>& sources, const std::vector<int>& targets, int start) const {
    std::vector<int> at(feed_.stops.size(), kUnreached);
    std::vector<bool> onBoard(feed_.trips.size(), false);
    for (int s : sources) Reach(s, start, at);
    auto best = [&] {
      int earliest = kUnreached;
      for (int t : targets) earliest = std::min(earliest, at[t]);
      return earliest;
    };
    auto c = std::lower_bound(
        connections_.begin(), connections_.end(), start,
        [](const Connection& connection, int time) { return connection.departure < time; });
    // Nothing that leaves after the arrival found can arrive sooner.
    for (int found = best(); c != connections_.end() && c->departure < found; ++c) {
      if (!onBoard[c->trip] && at[c->from] > c->departure) continue;
      onBoard[c->trip] = true;
      if (c->arrival < at[c->to]) {
        Reach(c->to, c->arrival, at);
        found = best();
      }
    }
    const int earliest = best();
    return earliest == kUnreached ? kUnreached : earliest - start;
  }

 private:
  void Reach(int stop, int time, std::vector<int>& at) const {
    at[stop] = std::min(at[stop], time);
    for (const auto& [other, seconds] : walks_[stop])
      at[other] = std::min(at[other], time + seconds);
  }

  const gtfs::Feed& feed_;
  std::vector<Connection> connections_;
  std::vector<std::vector<std::pair<int, int>>> walks_;
};

// A whole number after `key` in `text` from `from`; -1 when absent.
long NumberAfter(const std::string& text, const std::string& key, size_t from = 0) {
  const size_t at = text.find(key, from);
  return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + key.size(), nullptr, 10);
}

TEST(JourneyTimes, BusJourneysAgreeWithTheTimetable) {
  const char* whole = std::getenv("MIVO_JOURNEY_FEED");
  const std::string feedPath =
      whole ? whole : MIVO_TEST_DATA "/gtfs/nyc-bus-brooklyn-extract-gtfs.zip";
  const char* pairsText = std::getenv("MIVO_JOURNEY_PAIRS");
  const int pairCount = pairsText ? std::atoi(pairsText) : 60;

  TempDir dir;
  ToolResult import =
      RunTool("gtfs '" + feedPath + "' '" + dir.File("map") + "' --name Buses --width 800");
  ASSERT_EQ(import.exitCode, 0) << import.out;
  const std::string map = "'" + dir.File("map/buses.DAB") + "'";

  std::string error;
  auto source = gtfs::OpenFeed(feedPath, &error);
  ASSERT_TRUE(source) << error;
  gtfs::Feed feed;
  ASSERT_TRUE(gtfs::LoadFeed(*source, &feed, &error)) << error;
  // The weekday the map's Weekday timetable shows.
  const size_t asOn = import.out.find("variant Weekday: Monday to Friday as on ");
  ASSERT_NE(asOn, std::string::npos) << import.out;
  int32_t day = 0;
  const std::string date = import.out.substr(asOn + 40, 10);
  ASSERT_TRUE(gtfs::ParseGtfsDate(date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2), &day));
  const Timetable timetable(feed, day);

  // The map's places with a name of their own (no lines in brackets), each standing
  // for the feed's stops of that name.
  std::map<std::string, std::vector<int>> stopsNamed;
  for (size_t s = 0; s < feed.stops.size(); ++s)
    stopsNamed[Folded(feed.stops[s].name)].push_back(static_cast<int>(s));
  ToolResult places = RunTool("reach " + map + " '#1' --format json");
  ASSERT_EQ(places.exitCode, 0);
  struct Place {
    long id;
    std::vector<int> stops;
  };
  std::vector<Place> named;
  for (size_t at = places.out.find("{\"id\":"); at != std::string::npos;
       at = places.out.find("{\"id\":", at + 1)) {
    const size_t nameAt = places.out.find("\"name\":\"", at) + 8;
    const std::string name = places.out.substr(nameAt, places.out.find('"', nameAt) - nameAt);
    auto found = stopsNamed.find(Folded(name));
    if (name.find('(') == std::string::npos && found != stopsNamed.end())
      named.push_back({NumberAfter(places.out, "{\"id\":", at), found->second});
  }
  ASSERT_GT(named.size(), 50u);

  std::mt19937 random(13);
  std::uniform_int_distribution<size_t> pick(0, named.size() - 1);
  int connected = 0, scanConnected = 0, within = 0, compared = 0;
  std::vector<long> changes;
  std::vector<double> differences;  // minutes, ours - scan
  for (int p = 0; p < pairCount; ++p) {
    const Place& a = named[pick(random)];
    const Place& b = named[pick(random)];
    if (a.id == b.id) {
      --p;
      continue;
    }
    double scanTotal = 0;
    int scanRuns = 0;
    for (int t = kFirstDeparture; t <= kLastDeparture; t += kStep) {
      const int seconds = timetable.Travel(a.stops, b.stops, t);
      if (seconds < kUnreached) scanTotal += seconds, ++scanRuns;
    }
    ToolResult route = RunTool("route " + map + " '#" + std::to_string(a.id) + "' '#" +
                               std::to_string(b.id) + "' --format json");
    if (route.exitCode == 0) {
      ++connected;
      changes.push_back(NumberAfter(route.out, "\"changes\":"));
    }
    if (scanRuns == 0) continue;
    ++scanConnected;
    if (route.exitCode != 0) continue;
    // Ours: riding and walking (the search's allowance for a change left out), and half
    // of each boarding's headway waiting.
    long tenths = NumberAfter(route.out, "\"expected\":");
    for (size_t at = route.out.find("\"travelTime\":"); at != std::string::npos;
         at = route.out.find("\"travelTime\":", at + 1))
      tenths += NumberAfter(route.out, "\"travelTime\":", at);
    const double ours = tenths / 10.0;
    const double scan = scanTotal / scanRuns / 60;
    const double difference = ours - scan;
    differences.push_back(difference);
    ++compared;
    // The map rides a hop in its typical time and waits half a typical headway at each
    // boarding; the timetable's bus may just have left or be late in the peak: a third
    // of the journey either way, and no less than 10 minutes.
    if (std::fabs(difference) <= std::max(10.0, scan / 3)) ++within;
  }
  std::sort(changes.begin(), changes.end());
  std::sort(differences.begin(), differences.end());
  auto quantile = [&](double q) {
    return differences[static_cast<size_t>(q * static_cast<double>(differences.size() - 1))];
  };
  ASSERT_FALSE(differences.empty());
  std::printf("pairs %d: connected %d (timetable %d), median changes %ld; ours - timetable "
              "(minutes): 10%% %.1f, 25%% %.1f, median %.1f, 75%% %.1f, 90%% %.1f; within "
              "tolerance %d of %d\n",
              pairCount, connected, scanConnected, changes.empty() ? -1 : changes[changes.size() / 2],
              quantile(0.1), quantile(0.25), quantile(0.5), quantile(0.75), quantile(0.9), within,
              compared);
  EXPECT_GE(connected * 100, pairCount * 95);
  EXPECT_LE(changes[changes.size() / 2], 2);
  EXPECT_LE(std::fabs(quantile(0.5)), 5.0);
  EXPECT_GE(within * 10, compared * 9);
}

}  // namespace
