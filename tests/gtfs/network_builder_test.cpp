#include "gtfs/network_builder.h"

#include <gtest/gtest.h>

#include <set>

#include "database/map.h"
#include "database/map_queries.h"
#include "gtfs/dab_writer.h"
#include "gtfs/information_pages.h"
#include "gtfs/station_names.h"
#include "small_feed.h"
#include "support/map_fixture.h"

namespace {

struct Built {
  gtfs::Feed feed;
  gtfs::Network network;
  gtfs::Sketch sketch;
  std::string error;
};

Built Build(const std::map<std::string, std::string>& tables,
            const gtfs::BuildOptions& options = {}) {
  Built b;
  b.error = LoadTables(tables, &b.feed);
  if (b.error.empty()) gtfs::BuildNetwork(b.feed, options, &b.network, &b.sketch, &b.error);
  return b;
}

std::vector<std::string> Names(const gtfs::Network& n, const std::vector<int32_t>& stations) {
  std::vector<std::string> names;
  for (int32_t s : stations) names.push_back(n.stations[s].name);
  return names;
}

// The database text of a built network with a fixed projection, as bytes.
std::string Database(const Built& b) {
  gtfs::Projection projection;
  std::string error;
  EXPECT_TRUE(gtfs::MakeProjection(gtfs::StationArea(b.sketch), 800, &projection, &error)) << error;
  gtfs::DatabaseParts parts;
  parts.mapName = "Test";
  parts.secondText = "GTFS";
  parts.thirdText = "feed";
  parts.pages = gtfs::MakeInformationPages(b.feed, b.network, "Test", "feed");
  parts.pictureFile = "test.KZM";
  parts.overviewFile = "test-overview.KZM";
  parts.overviewWidth = 100;
  parts.overviewHeight = 90;
  std::string bytes;
  EXPECT_TRUE(gtfs::WriteDatabase(b.network, projection, parts, &bytes, &error)) << error;
  return bytes;
}

TEST(NetworkBuilder, StationsComplexesAndUniqueNames) {
  Built b = Build(SmallFeed());
  ASSERT_EQ(b.error, "");
  const gtfs::Network& n = b.network;
  std::vector<std::string> names;
  for (const gtfs::Station& s : n.stations) names.push_back(s.name);
  // Platforms join their station; the two "East" stations joined by a transfer are one
  // complex; the two "Park" stations are different places and show their lines.
  EXPECT_EQ(names, (std::vector<std::string>{"Central", "North", "South", "East", "West",
                                             "Park (1)", "Park (2)"}));
  EXPECT_EQ(n.stations[3].members.size(), 2u);
  EXPECT_NEAR(n.stations[3].latitude, 52.5001, 1e-9);
  EXPECT_EQ(n.complexes, 1);
  EXPECT_EQ(n.bracketed, 2);
  for (size_t s = 0; s < n.stations.size(); ++s)
    EXPECT_EQ(n.stations[s].id, static_cast<int32_t>(s) + 1);
}

TEST(NetworkBuilder, OnePlaceOneLocationWithoutATransfer) {
  // The two "East" stops, 30 m apart, are one place even when no transfer joins them;
  // the two "Park" stations, kilometres apart, stay two.
  auto tables = SmallFeed();
  tables["transfers.txt"] = "from_stop_id,to_stop_id,transfer_type,min_transfer_time\n";
  Built b = Build(tables);
  ASSERT_EQ(b.error, "");
  ASSERT_EQ(b.network.stations.size(), 7u);
  EXPECT_EQ(b.network.stations[3].name, "East");
  EXPECT_EQ(b.network.stations[3].members.size(), 2u);
  EXPECT_EQ(b.network.stations[5].name, "Park (1)");

  // A corner named street by street in either order, in capitals or not, is one place.
  tables["stops.txt"].replace(tables["stops.txt"].find("E,East,"), 7, "E,EAST AV/W ST,");
  tables["stops.txt"].replace(tables["stops.txt"].find("E2,East,"), 8, "E2,W St/East Av,");
  Built corner = Build(tables);
  ASSERT_EQ(corner.error, "");
  ASSERT_EQ(corner.network.stations.size(), 7u);
  EXPECT_EQ(corner.network.stations[3].name, "East Av/W St");
  EXPECT_EQ(corner.network.stations[3].members.size(), 2u);
}

TEST(NetworkBuilder, NamesInCapitalsReadInTitleCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"FLATBUSH AV/AVENUE T", "Flatbush Av/Avenue T"},
      {"E 170 ST/GRAND CONCOURSE", "E 170 St/Grand Concourse"},
      {"W 4 ST", "W 4 St"},
      {"5 AV/E 4TH ST", "5 Av/E 4th St"},
      {"JFK AIRPORT", "JFK Airport"},
      {"O'BRIEN PL", "O'Brien Pl"},
      {"FLUSHING AV via NOSTRAND", "Flushing Av via Nostrand"},  // a headsign
      {"VIADUCT via", "Viaduct via"},
      {"Times Sq-42 St", "Times Sq-42 St"},  // already written for people
      {"Ocean Pkwy via KINGS HWY", "Ocean Pkwy via KINGS HWY"},
      {"AVENUE X/McDONALD AV", "Avenue X/McDonald Av"},
      {"McGUINNESS BLVD", "McGuinness Blvd"},
      {"kings hwy/e 35 st", "Kings Hwy/E 35 St"},  // small letters throughout
      {"fdr/catherine slip", "FDR/Catherine Slip"},
      {"belt py/pulaski br", "Belt Py/Pulaski Br"},
      {"A", "A"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(gtfs::ReadableName(in), out) << in;
}

TEST(NetworkBuilder, LinesColoursAndDirections) {
  Built b = Build(SmallFeed());
  ASSERT_EQ(b.error, "");
  const gtfs::Network& n = b.network;
  ASSERT_EQ(n.lines.size(), 3u);
  EXPECT_EQ(n.lines[0].name, "1");
  EXPECT_EQ(n.lines[0].colour, 0xFF0000u);
  EXPECT_EQ(n.lines[1].name, "2");
  EXPECT_NE(n.lines[1].colour, 0xFFFFFFu);  // a readable default
  EXPECT_EQ(n.lines[2].name, "Walk");
  EXPECT_EQ(n.lines[2].route, -1);
  ASSERT_EQ(n.directions.size(), 3u);
  EXPECT_EQ(n.directions[0].text, "South");
  EXPECT_EQ(n.directions[1].text, "East");
  EXPECT_EQ(n.directions[2].text, "Park");

  // Short names used twice give way to the long names.
  auto tables = SmallFeed();
  tables["routes.txt"] =
      "route_id,agency_id,route_short_name,route_long_name,route_type,route_color\n"
      "R1,T,S,North Shuttle,1,FF0000\n"
      "R2,T,S,,1,\n";
  Built same = Build(tables);
  ASSERT_EQ(same.error, "");
  EXPECT_EQ(same.network.lines[0].name, "North Shuttle");
  EXPECT_EQ(same.network.lines[1].name, "S");
  EXPECT_EQ(same.network.stations[5].name, "Park (S, P)");
  EXPECT_EQ(same.network.stations[6].name, "Park (S, P2)");
}

TEST(NetworkBuilder, VariantsHeadwaysAndHopTimes) {
  Built b = Build(SmallFeed());
  ASSERT_EQ(b.error, "");
  const gtfs::Network& n = b.network;
  ASSERT_EQ(n.variants.size(), 2u);
  const gtfs::Variant& weekday = n.variants[0];
  const gtfs::Variant& weekend = n.variants[1];
  EXPECT_EQ(weekday.name, "Weekday");
  EXPECT_EQ(gtfs::DateText(weekday.sampleDay), "2024-01-02");  // 1 January runs as a Sunday
  EXPECT_EQ(weekday.dayCount, 64);
  EXPECT_EQ(weekend.name, "Weekend");
  EXPECT_EQ(weekend.days, "Saturday and Sunday");
  EXPECT_EQ(gtfs::DateText(weekend.sampleDay), "2024-01-06");

  // Line 2's two patterns are one service: the shared stretch runs every 3 minutes
  // (both patterns' five trips), the branch to Park every half hour.
  ASSERT_EQ(weekday.runs.size(), 4u);
  struct Expected {
    int32_t service, line, frequency, trips;
    std::vector<std::string> stations;
    std::vector<int32_t> times;
  } expected[] = {
      {1, 0, 100, 4, {"North", "Central", "South", "Park (1)"}, {20, 30, 15}},
      {2, 1, 30, 5, {"West", "Central", "East"}, {10, 15}},
      {2, 1, 300, 2, {"East", "Park (2)"}, {40}},
      {4, 2, 0, 0, {"South", "West"}, {40}},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    const gtfs::Run& run = weekday.runs[i];
    EXPECT_EQ(run.service, expected[i].service) << i;
    EXPECT_EQ(run.line, expected[i].line) << i;
    EXPECT_EQ(run.frequency, expected[i].frequency) << i;
    EXPECT_EQ(run.trips, expected[i].trips) << i;
    EXPECT_EQ(Names(n, run.stations), expected[i].stations) << i;
    EXPECT_EQ(run.times, expected[i].times) << i;
  }
  EXPECT_EQ(weekday.runs[3].direction, gtfs::kNoDirection);
  ASSERT_EQ(weekend.runs.size(), 2u);
  EXPECT_EQ(weekend.runs[0].frequency, 200);
  EXPECT_EQ(weekend.runs[0].times, (std::vector<int32_t>{25, 30, 15}));
}

TEST(NetworkBuilder, PatternsRidingOnToOneEndAreOneService) {
  // Four more weekday trips of line 1 start at Central: from there on they are the same
  // trains towards Park, so the line is one service whose shared stretch runs as often
  // as both patterns together. Line 2's two patterns (one going on to Park) are one
  // service too. Without directions in the feed, line 2's stay apart: they end at
  // different places, so neither is the other's way to its end.
  auto tables = SmallFeed();
  for (int i = 0; i < 4; ++i) {
    const std::string trip = "s" + std::to_string(i + 1);
    auto at = [&](int plus) {
      const int m = 5 + 10 * i + plus / 60, s = plus % 60;
      char text[16];
      std::snprintf(text, sizeof text, "07:%02d:%02d", m, s);
      return std::string(text);
    };
    tables["trips.txt"] += "R1,WK," + trip + ",South,0\n";
    tables["stop_times.txt"] += trip + "," + at(0) + "," + at(0) + ",C2,1\n" + trip + "," +
                                at(180) + "," + at(180) + ",S,2\n" + trip + "," + at(270) + "," +
                                at(270) + ",P,3\n";
  }
  Built b = Build(tables);
  ASSERT_EQ(b.error, "");
  const gtfs::Network& n = b.network;
  std::vector<const gtfs::Run*> line1, line2;
  for (const gtfs::Run& run : n.variants[0].runs) {
    if (run.line == 0) line1.push_back(&run);
    if (run.line == 1) line2.push_back(&run);
  }
  ASSERT_EQ(line1.size(), 2u);
  if (n.stations[line1[0]->stations[0]].name != "North") std::swap(line1[0], line1[1]);
  EXPECT_EQ(line1[0]->service, line1[1]->service);
  EXPECT_EQ(Names(n, line1[0]->stations), (std::vector<std::string>{"North", "Central"}));
  EXPECT_EQ(Names(n, line1[1]->stations),
            (std::vector<std::string>{"Central", "South", "Park (1)"}));
  EXPECT_EQ(line1[0]->frequency, 100);
  EXPECT_EQ(line1[1]->frequency, 30);  // every 3 or 7 minutes
  EXPECT_EQ(line1[1]->trips, 8);
  ASSERT_EQ(line2.size(), 2u);
  EXPECT_EQ(line2[0]->service, line2[1]->service);
  EXPECT_EQ(Names(n, line2[1]->stations), (std::vector<std::string>{"East", "Park (2)"}));

  size_t at = 0;
  std::string& trips = tables["trips.txt"];
  while ((at = trips.find(",0\n", at)) != std::string::npos) trips.replace(at, 3, ",\n");
  Built undirected = Build(tables);
  ASSERT_EQ(undirected.error, "");
  std::set<int32_t> services[2];
  for (const gtfs::Run& run : undirected.network.variants[0].runs)
    if (run.line < 2) services[run.line].insert(run.service);
  EXPECT_EQ(services[0].size(), 1u);
  EXPECT_EQ(services[1].size(), 2u);

  // Without directions, four trips that run North to South without Central take a way
  // of their own and then the line's: they run through onto its service by glue, and
  // the map loads.
  for (int i = 0; i < 4; ++i) {
    const std::string trip = "x" + std::to_string(i + 1), hour = "08:" + std::to_string(10 + 10 * i);
    tables["trips.txt"] += "R1,WK," + trip + ",South,\n";
    tables["stop_times.txt"] += trip + "," + hour + ":00," + hour + ":00,N,1\n" + trip + "," +
                                hour + ":30," + hour + ":30,S,2\n" + trip + "," + hour +
                                ":50," + hour + ":50,P,3\n";
  }
  Built express = Build(tables);
  ASSERT_EQ(express.error, "");
  const gtfs::Variant& weekday = express.network.variants[0];
  ASSERT_EQ(weekday.glue.size(), 1u);
  const gtfs::Glue& glue = weekday.glue[0];
  EXPECT_EQ(express.network.stations[glue.from].name, "North");
  EXPECT_EQ(express.network.stations[glue.to].name, "South");
  int32_t onward = -1;
  for (const gtfs::Run& run : weekday.runs)
    if (run.line == 0 && express.network.stations[run.stations[0]].name == "North")
      onward = run.service;
  EXPECT_EQ(glue.serviceOut, onward);
  EXPECT_NE(glue.serviceIn, onward);
  MapFixture fixture(Database(express));
  EXPECT_TRUE(fixture.Load()) << fixture.error();
}

TEST(NetworkBuilder, HeadwayAndHopTimeRules) {
  const int h = 3600;
  // Daytime gaps decide; a lone trip or none shows the longest headway.
  EXPECT_EQ(gtfs::TypicalHeadway({7 * h, 7 * h + 300, 7 * h + 600, 23 * h, 23 * h + 1800}), 50);
  EXPECT_EQ(gtfs::TypicalHeadway({23 * h, 23 * h + 1800, 24 * h + 1800}), 300);
  EXPECT_EQ(gtfs::TypicalHeadway({8 * h}), gtfs::kLongestHeadway);
  EXPECT_EQ(gtfs::TypicalHeadway({8 * h, 8 * h}), gtfs::kLongestHeadway);
  EXPECT_EQ(gtfs::TypicalHeadway({1 * h, 12 * h}), gtfs::kLongestHeadway);
  EXPECT_EQ(gtfs::TypicalHeadway({8 * h, 8 * h + 2}), 1);
  // Rounding follows the running sum, so ten 20-second hops make 33 tenths, not 30
  // or 40; no hop is 0, and the sum stays true where it can.
  EXPECT_EQ(gtfs::TypicalHopTimes({std::vector<int32_t>(10, 20)}),
            (std::vector<int32_t>{3, 4, 3, 3, 4, 3, 3, 4, 3, 3}));
  EXPECT_EQ(gtfs::TypicalHopTimes({{0, 0, 60}}), (std::vector<int32_t>{1, 1, 8}));
  EXPECT_EQ(gtfs::TypicalHopTimes({{60, 120}, {90, 120}, {600, 60}}),
            (std::vector<int32_t>{15, 20}));
}

TEST(NetworkBuilder, GlueWhereABlockRunsThrough) {
  auto tables = SmallFeed();
  // Line 2's trips c1 and c2 continue from line 1 at Park... made so by running line 1
  // into West and giving the trips blocks.
  tables["trips.txt"] =
      "route_id,service_id,trip_id,trip_headsign,direction_id,block_id\n"
      "R1,WK,a1,West,0,k1\n"
      "R1,WK,a2,West,0,k2\n"
      "R1,WK,a3,West,0,k3\n"
      "R1,WK,a4,West,0,\n"
      "R1,WE,w1,South,0,\n"
      "R1,WE,w2,South,0,\n"
      "R2,WK,b1,East,0,k1\n"
      "R2,WK,b2,East,0,k2\n"
      "R2,WK,b3,East,0,k9\n"
      "R2,WK,c1,Park,0,\n"
      "R2,WK,c2,Park,0,\n";
  std::string& times = tables["stop_times.txt"];
  for (const char* trip : {"a1", "a2", "a3", "a4"}) {
    const std::string from = std::string(trip) + ",", row = "," + std::string("P") + ",";
    size_t at = times.find(from);
    while (at != std::string::npos && times.compare(at, from.size(), from) == 0) {
      size_t end = times.find('\n', at);
      std::string line = times.substr(at, end - at);
      size_t p = line.find(row);
      if (p != std::string::npos) times.replace(at + p, row.size(), ",W,");
      at = end + 1;
    }
  }
  // b1 and b2 leave West 5 minutes after a1 and a2 get there (7:06:30 and 7:16:30).
  auto retime = [&times](const std::string& from, const std::string& to) {
    times.replace(times.find(from), from.size(), to);
  };
  retime("b1,07:00:00,07:00:00,W", "b1,07:11:30,07:11:30,W");
  retime("b1,07:01:00,07:01:00,C1", "b1,07:12:30,07:12:30,C1");
  retime("b1,07:02:30,07:02:30,E", "b1,07:14:00,07:14:00,E");
  retime("b2,07:05:00,07:05:00,W", "b2,07:21:30,07:21:30,W");
  retime("b2,07:06:00,07:06:00,C1", "b2,07:22:30,07:22:30,C1");
  retime("b2,07:07:30,07:07:30,E", "b2,07:24:00,07:24:00,E");
  Built b = Build(tables);
  ASSERT_EQ(b.error, "");
  const gtfs::Variant& weekday = b.network.variants[0];
  ASSERT_EQ(weekday.glue.size(), 1u);
  const gtfs::Glue& glue = weekday.glue[0];
  const gtfs::Run& in = weekday.runs[0];
  EXPECT_EQ(Names(b.network, in.stations),
            (std::vector<std::string>{"North", "Central", "South", "West"}));
  EXPECT_EQ(glue.serviceIn, in.service);
  EXPECT_EQ(b.network.stations[glue.from].name, "South");
  EXPECT_EQ(b.network.stations[glue.to].name, "West");
  EXPECT_EQ(glue.time, in.times.back());
  EXPECT_EQ(glue.line, in.line);
  const gtfs::Run& out = weekday.runs[glue.serviceOut - 1];
  EXPECT_EQ(Names(b.network, out.stations), (std::vector<std::string>{"West", "Central", "East"}));

  // The glue reaches the map: riding on from North to East is no change.
  MapFixture fixture(Database(b));
  ASSERT_TRUE(fixture.Load()) << fixture.error();
  EXPECT_EQ(fixture.map().flowSet->name, std::u16string(u"Weekday"));
  int glueFlows = 0;
  for (FlowNode* node = fixture.map().flowSet->firstNode; node; node = node->next)
    for (Flow* f = node->firstFlow; f; f = f->nextOut) glueFlows += f->serviceIn != f->serviceOut;
  EXPECT_EQ(glueFlows, 1);
}

TEST(NetworkBuilder, AreaAndRouteTypesChooseWhatIsMapped) {
  gtfs::BuildOptions area;
  area.area = gtfs::GeoArea{52.495, 13.39, 52.515, 13.43};  // North, Central, East
  Built b = Build(SmallFeed(), area);
  ASSERT_EQ(b.error, "");
  std::vector<std::string> names;
  for (const gtfs::Station& s : b.network.stations) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Central", "North", "East"}));
  // Line 2 enters the area at Central: its runs are cut there.
  EXPECT_EQ(Names(b.network, b.network.variants[0].runs[1].stations),
            (std::vector<std::string>{"Central", "East"}));

  gtfs::BuildOptions types;
  types.routeTypes = {3};
  EXPECT_EQ(Build(SmallFeed(), types).error, "no trip of the chosen routes runs on a typical day");
  types.routeTypes = {3, 1};
  EXPECT_EQ(Build(SmallFeed(), types).error, "");
}

TEST(NetworkBuilder, DatabaseLoadsAndKeepsTheFormatRules) {
  auto tables = SmallFeed();
  tables["stops.txt"] += "X,\"Caf\xC3\xA9, Zo\xC3\xB6\",52.505,13.41,,\n";
  tables["stop_times.txt"] += "c2,07:40:00,07:40:00,X,9\n";
  Built b = Build(tables);
  ASSERT_EQ(b.error, "");
  const std::string bytes = Database(b);
  EXPECT_NE(bytes.substr(0, 2), "\xFF\xFE");  // every character fits code page 1252
  MapFixture fixture(bytes);
  ASSERT_TRUE(fixture.Load()) << fixture.error();
  CMap& map = fixture.map();
  Location* cafe = FindLocationByName(u"Caf\u00e9, Zo\u00f6", map.firstCategory->firstLocation);
  ASSERT_NE(cafe, nullptr);
  EXPECT_NEAR(cafe->latitude, 52.505, 1e-5);
  EXPECT_EQ(map.flowsCount, 2);
  EXPECT_EQ(map.CountLines(), 3);
  int x, y;
  // The calibration gives back exactly the station's position.
  ASSERT_EQ(map.GeoToPicture(52.505, 13.41, &x, &y), 1);
  EXPECT_EQ(PackPosition(x, y), cafe->position);
  ASSERT_NE(map.overviewImage, nullptr);
  EXPECT_EQ(map.overviewImage->right, 100);
  EXPECT_NE(FindInformationByTitle(u"Lines", map.firstInformation), nullptr);

  // The weekend variant loads too, with the same walking link.
  MapFixture weekend(bytes);
  ASSERT_TRUE(weekend.Load(u"Weekend")) << weekend.error();
  EXPECT_EQ(weekend.map().flowSet->name, std::u16string(u"Weekend"));

  // Lines of the file: CR LF ends, no empty line anywhere, none too long.
  size_t begin = 0, count = 0;
  while (begin < bytes.size()) {
    size_t end = bytes.find("\r\n", begin);
    ASSERT_NE(end, std::string::npos);
    EXPECT_GT(end, begin) << "empty line after line " << count;
    EXPECT_LE(end - begin, gtfs::kLongestDatabaseLine);
    begin = end + 2;
    ++count;
  }

  // A name outside code page 1252 makes the file UTF-16 with its mark.
  tables["stops.txt"] += "Y,\xE5\x8C\x97,52.506,13.41,,\n";
  tables["stop_times.txt"] += "c2,07:41:00,07:41:00,Y,10\n";
  Built wide = Build(tables);
  const std::string utf16 = Database(wide);
  EXPECT_EQ(utf16.substr(0, 2), "\xFF\xFE");
  MapFixture wideMap(utf16);
  ASSERT_TRUE(wideMap.Load()) << wideMap.error();
  EXPECT_NE(FindLocationByName(u"\u5317", wideMap.map().firstCategory->firstLocation), nullptr);
}

TEST(NetworkBuilder, SameFeedSameBytes) {
  EXPECT_EQ(Database(Build(SmallFeed())), Database(Build(SmallFeed())));
}

}  // namespace
