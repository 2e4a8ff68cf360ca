// The New York subway maps that ship in data/maps: they load, they are what the
// importer makes from the feed today, and their journey times agree with the feed's
// own timetable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "database/map.h"
#include "gtfs/feed_source.h"
#include "gtfs/gtfs_loader.h"
#include "journey/route_directions.h"
#include "journey/route_search.h"
#include "platform/wide_text.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "viewer/html_text_pane.h"

namespace {

const std::string kFeed = MIVO_TEST_DATA "/gtfs/nyc-subway-gtfs.zip";
const std::string kMaps = MIVO_MAPS_DIR;

// The commands that made the committed maps; README.md shows the same.
const std::string kCityImport =
    "gtfs '" + kFeed + "' '%OUT%' --name 'New York City Subway' --file nyc-subway --width 3200";
const std::string kDowntownImport =
    "gtfs '" + kFeed +
    "' '%OUT%' --name 'Lower Manhattan Subway' --file lower-manhattan "
    "--area 40.6990,-74.0200,40.7420,-73.9700 --width 1600";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string Import(const std::string& command, const std::string& out, const std::string& related) {
  std::string arguments = command;
  arguments.replace(arguments.find("%OUT%"), 5, out);
  if (!related.empty()) arguments += " --related '" + related + "'";
  ToolResult result = RunTool(arguments);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  return result.out;
}

TEST(NycMaps, CommittedMapsAreWhatTheImporterMakes) {
  TempDir dir;
  // Each map links to the other, so the downtown map is made twice, as for the
  // committed files.
  Import(kDowntownImport, dir.path(), "");
  Import(kCityImport, dir.path(), dir.File("lower-manhattan.DAB"));
  Import(kDowntownImport, dir.path(), dir.File("nyc-subway.DAB"));
  for (const char* file :
       {"nyc-subway.DAB", "nyc-subway.KZM", "nyc-subway-overview.KZM", "lower-manhattan.DAB",
        "lower-manhattan.KZM", "lower-manhattan-overview.KZM"}) {
    const std::string made = ReadBytes(dir.File(file));
    EXPECT_FALSE(made.empty()) << file;
    EXPECT_TRUE(made == ReadBytes(kMaps + "/" + file))
        << file << " differs from data/maps: re-import the sample maps (README.md)";
  }
}

TEST(NycMaps, EveryVariantLoads) {
  for (const char* map : {"nyc-subway.DAB", "lower-manhattan.DAB"}) {
    for (const char* variant : {"Weekday", "Saturday", "Sunday"}) {
      ToolResult check = RunTool("check '" + kMaps + "/" + map + "' --variant " + variant);
      EXPECT_EQ(check.exitCode, 0) << map << " " << variant << ": " << check.out;
      EXPECT_NE(check.out.find("variant: " + std::string(variant) + "\n"), std::string::npos)
          << check.out;
    }
  }
  ToolResult city = RunTool("check '" + kMaps + "/nyc-subway.DAB'");
  EXPECT_NE(city.out.find("lines: 30\n"), std::string::npos) << city.out;
}

// The feed's own answer: over the weekday trips that call at a station of `from` and
// later at one of `to`, the median time of each route; the best route's median.
int ScheduledMinutesTenths(const gtfs::Feed& feed, const std::set<std::string>& from,
                           const std::set<std::string>& to) {
  std::map<int32_t, std::vector<int32_t>> byRoute;
  for (const gtfs::Trip& trip : feed.trips) {
    if (trip.service < 0 || feed.services[trip.service].id != "Weekday") continue;
    int32_t departure = -1;
    for (int32_t i = 0; i < trip.stopTimeCount; ++i) {
      const gtfs::StopTime& row = feed.stopTimes[trip.firstStopTime + i];
      const gtfs::Stop& stop = feed.stops[row.stop];
      const std::string& station = stop.parent >= 0 ? feed.stops[stop.parent].id : stop.id;
      if (departure < 0 && from.count(station)) departure = row.departure;
      if (departure >= 0 && to.count(station)) {
        byRoute[trip.route].push_back(row.arrival - departure);
        break;
      }
    }
  }
  int best = INT32_MAX;
  for (auto& [route, times] : byRoute) {
    std::sort(times.begin(), times.end());
    best = std::min(best, (times[(times.size() - 1) / 2] + 3) / 6);
  }
  return best;
}

int JsonNumber(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\":");
  return at == std::string::npos ? -1 : std::atoi(json.c_str() + at + key.size() + 3);
}

TEST(NycMaps, JourneyTimesAgreeWithTheTimetable) {
  gtfs::Feed feed;
  std::string error;
  auto source = gtfs::OpenFeed(kFeed, &error);
  ASSERT_TRUE(source && gtfs::LoadFeed(*source, &feed, &error)) << error;
  struct Journey {
    const char* from;
    std::set<std::string> fromStations;
    const char* to;
    std::set<std::string> toStations;
  } journeys[] = {
      {"Times Sq-42 St", {"127", "725", "902", "R16"}, "Coney Island-Stillwell Av", {"D43"}},
      {"125 St (4 5 6 6X)", {"621"}, "Atlantic Av-Barclays Ctr", {"235", "D24", "R31"}},
      {"Van Cortlandt Park-242 St", {"101"}, "South Ferry", {"142"}},
      {"Flushing-Main St", {"701"}, "Times Sq-42 St", {"127", "725", "902", "R16"}},
      {"Jamaica Center-Parsons/Archer", {"G05"}, "World Trade Center", {"E01"}},
  };
  // Hop times are medians per hop, so a whole journey may differ a little from the
  // median trip: within 10 % or 3 minutes of the feed's best direct service.
  for (const Journey& j : journeys) {
    const int scheduled = ScheduledMinutesTenths(feed, j.fromStations, j.toStations);
    ToolResult route = RunTool("route '" + kMaps + "/nyc-subway.DAB' '" + j.from + "' '" + j.to +
                               "' --format json");
    ASSERT_EQ(route.exitCode, 0) << j.from << " -> " << j.to << ": " << route.out;
    const int time = JsonNumber(route.out, "time");
    const int tolerance = std::max(30, scheduled / 10);
    EXPECT_NEAR(time, scheduled, tolerance) << j.from << " -> " << j.to << " (tenths of a minute)";
    EXPECT_EQ(JsonNumber(route.out, "changes"), 0) << j.from << " -> " << j.to;
  }
}

// The rides a step's page offers: for each step, its own ride and then its "Or"
// alternatives, each read from "via the" to the full stop, extra minutes left out.
std::vector<std::vector<std::u16string>> OfferedRides(const std::vector<std::u16string>& pieces) {
  std::vector<std::vector<std::u16string>> steps;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i] != u"via the" && pieces[i] != u"change to the") continue;
    const bool alternative = i >= 3 && pieces[i - 2] == u"Or";
    std::u16string ride = u"via the";
    for (++i; i < pieces.size() && pieces[i] != u"."; ++i)
      if (pieces[i].rfind(u" (+", 0) != 0) ride += pieces[i];
    if (!alternative || steps.empty()) steps.emplace_back();
    steps.back().push_back(ride);
  }
  return steps;
}

TEST(NycMaps, EveryAlternativeIsAnotherRide) {
  CMap map(FromUtf8(kMaps + "/nyc-subway.DAB").c_str());
  ASSERT_EQ(map.LoadDatabase(nullptr), 1);
  std::vector<Location*> named;
  for (Location* l = map.firstCategory->firstLocation; l; l = l->next)
    if (l->name) named.push_back(l);
  ASSERT_GT(named.size(), 400u);
  uint64_t seed = 12;
  auto next = [&seed, &named] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return named[(seed >> 33) % named.size()];
  };
  int journeys = 0, steps = 0, alternatives = 0, duplicates = 0;
  std::string examples;
  while (journeys < 1000) {
    map.startLocation = next();
    map.endLocation = next();
    if (map.startLocation == map.endLocation || !FindRoute(map, 0)) continue;
    ++journeys;
    HtmlTextPane pane;
    WriteRouteSummary(map, pane);
    for (const std::vector<std::u16string>& rides : OfferedRides(pane.pieces())) {
      ++steps;
      alternatives += static_cast<int>(rides.size()) - 1;
      for (size_t r = 1; r < rides.size(); ++r) {
        if (std::find(rides.begin(), rides.begin() + static_cast<long>(r), rides[r]) ==
            rides.begin() + static_cast<long>(r))
          continue;
        ++duplicates;
        if (examples.size() < 800)
          examples += ToUtf8(map.startLocation->name) + " -> " + ToUtf8(map.endLocation->name) +
                      ": " + ToUtf8(rides[r]) + "\n";
      }
    }
  }
  // The feed's stop patterns, each a service, offered more than one ride alike for
  // every step; a line that parts two ways and meets again after as many stops names
  // the less busy way.
  EXPECT_EQ(duplicates, 0) << duplicates << " alike, " << steps << " steps, " << alternatives << " alternatives; e.g.\n"
                           << examples;
  RecordProperty("alternatives", alternatives);
}

}  // namespace
