// mivo-tool gtfs as a map author runs it: small hand-written feeds in folders, the
// sample feed as a zip, broken feeds, options, determinism.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "database/map.h"
#include "small_feed.h"
#include "support/run_tool.h"

namespace {

// Reads a whole file byte for byte, for comparing outputs and searching the database text.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Sorted, so the comparison does not depend on the order the folder lists its entries.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Imports the small feed, then checks that the outputs agree with each other: the summary lines,
// the check command, the decoded picture sizes against the loaded database, and a route query.
TEST(GtfsCommand, ImportsAFeedIntoThreeFilesThatLoad) {
  TempDir dir;
  const std::string feed = WriteFeed(dir, SmallFeed());
  ToolResult result =
      RunTool("gtfs '" + feed + "' '" + dir.File("out") + "' --name 'Small Test' --width 600");
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_TRUE(Contains(result.out, "map: Small Test\n")) << result.out;
  EXPECT_TRUE(
      Contains(result.out, "stations: 7 (1 complexes, 2 names with their lines in brackets)\n"))
      << result.out;
  EXPECT_TRUE(
      Contains(result.out, "variant Weekday: Monday to Friday as on 2024-01-02, 2 services"))
      << result.out;
  EXPECT_EQ(
      FilesIn(dir.File("out")),
      (std::vector<std::string>{"small-test-overview.KZM", "small-test.DAB", "small-test.KZM"}));

  ToolResult check = RunTool("check '" + dir.File("out/small-test.DAB") + "'");
  EXPECT_EQ(check.exitCode, 0);
  EXPECT_TRUE(Contains(check.out, "locations: 7\n")) << check.out;
  EXPECT_TRUE(Contains(check.out, "variants: 2\n")) << check.out;

  // The picture is as wide as asked, and the overview keeps its shape.
  CMap map(FromUtf8(dir.File("out/small-test.DAB")).c_str());
  // LoadDatabase returns 1 on success; the picture must be the requested 600 wide and as high as
  // the map's first GPS area says.
  ASSERT_EQ(map.LoadDatabase(nullptr), 1);
  ToolResult picture = RunTool("decode '" + dir.File("out/small-test.KZM") + "'");
  EXPECT_EQ(picture.out, "600x" + std::to_string(map.firstGpsArea->height) + "\n");
  ToolResult overview = RunTool("decode '" + dir.File("out/small-test-overview.KZM") + "'");
  // The overview image's right and bottom edges are its expected width and height.
  EXPECT_EQ(overview.out, std::to_string(map.overviewImage->right) + "x" +
                              std::to_string(map.overviewImage->bottom) + "\n");

  // 'Park (2)' is one of the station names with its line in brackets that the summary counts.
  ToolResult route =
      RunTool("route '" + dir.File("out/small-test.DAB") + "' North 'Park (2)' --format json");
  EXPECT_EQ(route.exitCode, 0) << route.out;
  EXPECT_TRUE(Contains(route.out, "\"changes\":1")) << route.out;
}

// Two imports of the same feed into different folders must give byte-identical files, none of them
// empty.
TEST(GtfsCommand, SameFeedSameFiles) {
  TempDir dir;
  const std::string feed = WriteFeed(dir, SmallFeed());
  for (const char* out : {"one", "two"})
    ASSERT_EQ(
        RunTool("gtfs '" + feed + "' '" + dir.File(out) + "' --name Same --width 500").exitCode, 0);
  for (const char* file : {"same.DAB", "same.KZM", "same-overview.KZM"}) {
    const std::string one = ReadBytes(dir.File(std::string("one/") + file));
    EXPECT_FALSE(one.empty()) << file;
    EXPECT_EQ(one, ReadBytes(dir.File(std::string("two/") + file))) << file;
  }
}

TEST(GtfsCommand, LinesFollowTheirShapes) {
  // Line 1 gets a shape that bends far east between Central and South; with the shape
  // the picture shows red there, without it not.
  auto tables = SmallFeed();
  // All of line R1's trips use shape bend; line R2's trips leave shape_id empty.
  tables["trips.txt"] =
      "route_id,service_id,trip_id,trip_headsign,direction_id,shape_id\n"
      "R1,WK,a1,South,0,bend\n"
      "R1,WK,a2,South,0,bend\n"
      "R1,WK,a3,South,0,bend\n"
      "R1,WK,a4,South,0,bend\n"
      "R1,WE,w1,South,0,bend\n"
      "R1,WE,w2,South,0,bend\n"
      "R2,WK,b1,East,0,\n"
      "R2,WK,b2,East,0,\n"
      "R2,WK,b3,East,0,\n"
      "R2,WK,c1,Park,0,\n"
      "R2,WK,c2,Park,0,\n";
  // Point 3, at longitude 13.44, lies east of the points around it, which stay at 13.40 or less.
  tables["shapes.txt"] =
      "shape_id,shape_pt_sequence,shape_pt_lat,shape_pt_lon\n"
      "bend,1,52.51,13.40\n"
      "bend,2,52.50,13.40\n"
      "bend,3,52.495,13.44\n"
      "bend,4,52.49,13.40\n"
      "bend,5,52.48,13.35\n";
  TempDir dir;
  // Builds a map from the given tables and counts strongly red pixels in a 7 by 7 square around
  // where the bend point (52.495, 13.44) falls in the picture, clipped to the picture's edges.
  auto redNearBend = [&](const std::map<std::string, std::string>& feed, const std::string& name) {
    const std::string folder = WriteFeed(dir, feed, name + "-feed");
    EXPECT_EQ(
        RunTool("gtfs '" + folder + "' '" + dir.File(name) + "' --name T --width 800").exitCode, 0);
    CMap map(FromUtf8(dir.File(name + "/t.DAB")).c_str());
    EXPECT_EQ(map.LoadDatabase(nullptr), 1);
    int x = 0, y = 0;
    EXPECT_EQ(map.GeoToPicture(52.495, 13.44, &x, &y), 1);
    EXPECT_EQ(RunTool("decode '" + dir.File(name + "/t.KZM") + "' --ppm '" +
                      dir.File(name + ".ppm") + "'")
                  .exitCode,
              0);
    const std::string ppm = ReadBytes(dir.File(name + ".ppm"));
    int width = 0, height = 0, max = 0, header = 0;
    // The PPM header is "P6 width height max", and %n records how many bytes it took; one
    // whitespace byte follows before the RGB triples begin.
    std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &max, &header);
    const auto* rgb = reinterpret_cast<const unsigned char*>(ppm.data() + header + 1);
    int red = 0;
    for (int py = std::max(0, y - 3); py <= std::min(height - 1, y + 3); ++py)
      for (int px = std::max(0, x - 3); px <= std::min(width - 1, x + 3); ++px) {
        const unsigned char* p = rgb + (static_cast<size_t>(py) * width + px) * 3;
        // A pixel counts as red when R is above 200 and both G and B are below 80.
        red += p[0] > 200 && p[1] < 80 && p[2] < 80;
      }
    return red;
  };
  EXPECT_GT(redNearBend(tables, "shaped"), 0);
  // The bend is an unnamed point on the way: a journey drawn through it follows the
  // track, while the pages name and count only the stations.
  const std::string shaped = "'" + dir.File("shaped/t.DAB") + "'";
  // Counts the "from": keys in the JSON answer, one for each piece of the drawn journey.
  ToolResult json = RunTool("route " + shaped + " North South --format json");
  size_t flows = 0;
  for (size_t at = json.out.find("\"from\":"); at != std::string::npos;
       at = json.out.find("\"from\":", at + 1))
    ++flows;
  EXPECT_EQ(flows, 3u) << json.out;
  ToolResult page = RunTool("route " + shaped + " North South --format text");
  EXPECT_TRUE(Contains(page.out, "for 2 stops.")) << page.out;
  tables.erase("shapes.txt");
  EXPECT_EQ(redNearBend(tables, "straight"), 0);
}

TEST(GtfsCommand, ModesAreDrawnApart) {
  // Line 1 (red) as a bus, a subway and a train: its ink grows in that order, while the
  // other line stays as it was.
  TempDir dir;
  // Replaces the 14 characters "North-South,1," so that route_type 1 becomes the given type, then
  // counts red pixels and strongly blue ones in the whole picture.
  auto ink = [&](const std::string& type) {
    auto tables = SmallFeed();
    tables["routes.txt"].replace(tables["routes.txt"].find("North-South,1,"), 14,
                                 "North-South," + type + ",");
    const std::string feed = WriteFeed(dir, tables, "feed-" + type);
    const std::string out = dir.File("out-" + type);
    EXPECT_EQ(RunTool("gtfs '" + feed + "' '" + out + "' --name T --width 800").exitCode, 0);
    EXPECT_EQ(RunTool("decode '" + out + "/t.KZM' --ppm '" + out + ".ppm'").exitCode, 0);
    const std::string ppm = ReadBytes(out + ".ppm");
    int width = 0, height = 0, max = 0, header = 0;
    std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &max, &header);
    const auto* rgb = reinterpret_cast<const unsigned char*>(ppm.data() + header + 1);
    std::pair<int, int> count;  // red, other colours
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
      const unsigned char* p = rgb + i * 3;
      count.first += p[0] > 200 && p[1] < 80 && p[2] < 80;
      // Blue means B above 150 with R below 80, so no pixel counts as both red and blue.
      count.second += p[2] > 150 && p[0] < 80;
    }
    return count;
  };
  const auto bus = ink("3"), subway = ink("1"), rail = ink("2");
  // Bus ink must stay under two thirds of subway ink, subway under five sixths of rail, and the
  // other line may change by at most a tenth.
  EXPECT_LT(bus.first * 3, subway.first * 2);
  EXPECT_LT(subway.first * 6, rail.first * 5);
  EXPECT_NEAR(bus.second, subway.second, subway.second / 10);
}

// The centre map is built first without a link so the city map can link to it, then rebuilt
// linking back to the city.
TEST(GtfsCommand, RelatedMapsLinkBothWays) {
  TempDir dir;
  const std::string feed = WriteFeed(dir, SmallFeed());
  const std::string city = dir.File("city"), centre = dir.File("centre");
  ASSERT_EQ(RunTool("gtfs '" + feed + "' '" + centre +
                    "' --name Centre --area 52.495,13.39,52.515,13.43 --width 500")
                .exitCode,
            0);
  ASSERT_EQ(RunTool("gtfs '" + feed + "' '" + city + "' --name City --width 500 --related '" +
                    centre + "/centre.DAB'")
                .exitCode,
            0);
  ASSERT_EQ(RunTool("gtfs '" + feed + "' '" + centre +
                    "' --name Centre --area 52.495,13.39,52.515,13.43 --width 500 --related '" +
                    city + "/city.DAB'")
                .exitCode,
            0);
  CMap a(FromUtf8(city + "/city.DAB").c_str()), b(FromUtf8(centre + "/centre.DAB").c_str());
  ASSERT_EQ(a.LoadDatabase(nullptr), 1);
  ASSERT_EQ(b.LoadDatabase(nullptr), 1);
  ASSERT_NE(a.firstRelatedMap, nullptr);
  ASSERT_NE(b.firstRelatedMap, nullptr);
  EXPECT_EQ(ToUtf8(a.firstRelatedMap->mapName), "Centre");
  EXPECT_EQ(ToUtf8(b.firstRelatedMap->mapName), "City");
  // Central, carried through the city map's link, lands on Central in the centre map.
  const RelatedMap& link = *a.firstRelatedMap;
  int ax, ay, bx, by;
  ASSERT_EQ(a.GeoToPicture(52.5, 13.4, &ax, &ay), 1);
  ASSERT_EQ(b.GeoToPicture(52.5, 13.4, &bx, &by), 1);
  ASSERT_TRUE(ax >= link.left && ax < link.right && ay >= link.top && ay < link.bottom);
  // Carries a point through the link's rectangles: with left 100, right 300, otherLeft 0 and
  // otherRight 500, ax = 200 maps to 0 + 100 * 500 / 200 = 250, and likewise vertically.
  const int tx = link.otherLeft +
                 (ax - link.left) * (link.otherRight - link.otherLeft) / (link.right - link.left);
  const int ty = link.otherTop +
                 (ay - link.top) * (link.otherBottom - link.otherTop) / (link.bottom - link.top);
  EXPECT_NEAR(tx, bx, 8);
  EXPECT_NEAR(ty, by, 8);
  // The centre map's whole picture is the city map's linked area.
  EXPECT_EQ(b.firstRelatedMap->left, 0);
  EXPECT_EQ(b.firstRelatedMap->right, b.firstGpsArea->width);
}

// With no --name, the feed's agency name becomes the map name, and its lowercase hyphenated form
// becomes the file names.
TEST(GtfsCommand, TheSampleZipFeedWithStationsAndFrequencies) {
  TempDir dir;
  const std::string zip = MIVO_TEST_DATA "/gtfs/sample-gtfs-feed-0.13.0.zip";
  ToolResult all = RunTool("gtfs '" + zip + "' '" + dir.File("all") + "' --width 400");
  ASSERT_EQ(all.exitCode, 0) << all.out;
  EXPECT_TRUE(Contains(all.out, "map: Full Transit Agency\n")) << all.out;
  EXPECT_EQ(RunTool("check '" + dir.File("all/full-transit-agency.DAB") + "'").exitCode, 0);
  // Trams only: the bus line goes.
  ToolResult trams = RunTool("gtfs '" + zip + "' '" + dir.File("trams") +
                             "' --route-types 0 --width 400 --name Trams");
  ASSERT_EQ(trams.exitCode, 0) << trams.out;
  // ",Ada\r\n" shows up only in the unfiltered database, so the route-type filter dropped what
  // carries it.
  EXPECT_FALSE(Contains(ReadBytes(dir.File("trams/trams.DAB")), ",Ada\r\n"));
  EXPECT_TRUE(Contains(ReadBytes(dir.File("all/full-transit-agency.DAB")), ",Ada\r\n"));
}

// A regional rail feed that reuses the small feed's ids for other things, with a stop
// beside Central whose name is written in capitals.
std::map<std::string, std::string> RailFeed() {
  std::map<std::string, std::string> f;
  f["agency.txt"] = "agency_name,agency_url,agency_timezone\nRegio,https://r.example/,Europe/Berlin\n";
  f["stops.txt"] =
      "stop_id,stop_name,stop_lat,stop_lon\n"
      "N,CENTRAL,52.500300,13.400400\n"
      "X,AIRPORT,52.400000,13.520000\n";
  f["routes.txt"] = "route_id,route_short_name,route_type\nR1,RE1,2\n";
  f["trips.txt"] = "route_id,service_id,trip_id\nR1,WK,a1\nR1,WK,a2\nR1,WK,a3\nR1,WK,a4\n";
  std::string times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
  // Each of the four trips calls at N (CENTRAL) and then at X fifteen minutes later.
  for (int t = 1; t <= 4; ++t) {
    const std::string trip = "a" + std::to_string(t), hour = "0" + std::to_string(6 + t);
    times += trip + "," + hour + ":10:00," + hour + ":10:00,N,1\n";
    times += trip + "," + hour + ":25:00," + hour + ":25:00,X,2\n";
  }
  f["stop_times.txt"] = times;
  f["calendar.txt"] =
      "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
      "WK,1,1,1,1,1,0,0,20240101,20240331\n";
  return f;
}

TEST(GtfsCommand, SeveralFeedsMakeOneNetwork) {
  TempDir dir;
  const std::string city = WriteFeed(dir, SmallFeed(), "city"),
                    rail = WriteFeed(dir, RailFeed(), "rail");
  // Every path but the last is a feed; the last is the output folder.
  ToolResult result = RunTool("gtfs '" + city + "' '" + rail + "' '" + dir.File("out") +
                              "' --name Both --width 600");
  ASSERT_EQ(result.exitCode, 0) << result.out;
  // Airport is new; the rail stop beside Central is Central; the reused ids (stop N,
  // route R1, trips a1-a4, service WK) stay each feed's own.
  EXPECT_TRUE(Contains(result.out, "stations: 8 (2 complexes,")) << result.out;
  EXPECT_TRUE(Contains(result.out, "lines: 3,")) << result.out;
  const std::string map = "'" + dir.File("out/both.DAB") + "'";
  ToolResult route = RunTool("route " + map + " North Airport --format text");
  EXPECT_EQ(route.exitCode, 0) << route.out;
  // The rail feed's CENTRAL sits a few metres from Central and is merged into it, so the trip from
  // North to the airport changes there.
  EXPECT_TRUE(Contains(route.out, "At Central change to the RE1")) << route.out;
  // The about page names both feeds and both operators.
  const std::string database = ReadBytes(dir.File("out/both.DAB"));
  EXPECT_TRUE(Contains(database, "city + rail")) << database.substr(0, 400);
  EXPECT_TRUE(Contains(database, "Test Transit")) << database.substr(0, 400);
  EXPECT_TRUE(Contains(database, "Regio")) << database.substr(0, 400);

  // A broken second feed is named in the message, and nothing is written.
  auto broken = RailFeed();
  broken["stop_times.txt"] += "a1,08:30:00,08:30:00,ZZ,3\n";
  const std::string bad = WriteFeed(dir, broken, "bad");
  ToolResult failed =
      RunTool("gtfs '" + city + "' '" + bad + "' '" + dir.File("none") + "' --name Both");
  EXPECT_EQ(failed.exitCode, 1);
  // A failure in one of several feeds is prefixed with that feed's path.
  EXPECT_EQ(failed.out, "error: " + bad + ": stop_times.txt line 10: field stop_id: unknown stop ZZ\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("none")));
}

TEST(GtfsCommand, OddFeedsMakeMapsAndBrokenOnesNothing) {
  using Tables = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    std::function<void(Tables&)> change;
    int exitCode;
    std::string says;  // a line of the output (without the feed's folder)
  };
  const Case cases[] = {
      {"no optional tables",
       [](Tables& t) { t.erase("transfers.txt"), t.erase("calendar_dates.txt"); }, 0,
       "stations: 7 ("},
      {"only calendar dates",
       [](Tables& t) {
         t.erase("calendar.txt");
         t["calendar_dates.txt"] =
             "service_id,date,exception_type\nWK,20240102,1\nWK,20240103,1\nWE,20240106,1\n";
       },
       0, "variant Weekday: Monday to Friday as on 2024-01-02"},
      {"no colours at all",
       [](Tables& t) {
         t["routes.txt"] = "route_id,route_short_name,route_type\nR1,1,1\nR2,2,1\n";
       },
       0, "lines: 2,"},
      {"times past midnight",
       [](Tables& t) {
         t["trips.txt"] += "R1,WK,late,South,0\n";
         t["stop_times.txt"] +=
             "late,25:50:00,25:50:00,N,1\nlate,26:05:00,26:05:00,C2,2\n";
       },
       0, "stations: 7 ("},
      {"a stop at 0, 0",
       [](Tables& t) {
         t["stops.txt"] += "Z,Nowhere,0,0,,\n";
         t["trips.txt"] += "R1,WK,z1,South,0\n";
         t["stop_times.txt"] += "z1,09:00:00,09:00:00,N,1\nz1,09:02:00,09:02:00,C2,2\n"
                                "z1,09:30:00,09:30:00,Z,3\n";
       },
       0,
       "warning: stops.txt: 1 stops far from all others left out (the first: Z Nowhere at "
       "0.000000, 0.000000)"},
      {"a row with a field too many",
       [](Tables& t) { t["trips.txt"] += "R1,WK,x1,South,0,extra\n"; }, 1,
       "error: trips.txt line 13: 6 fields, the header has 5"},
      {"an hour with 61 minutes",
       [](Tables& t) { t["stop_times.txt"] += "a1,07:61:00,07:61:00,P,5\n"; }, 1,
       "error: stop_times.txt line 43: field arrival_time: not a time (H:MM:SS): 07:61:00"},
      {"a trip of no route",
       [](Tables& t) { t["trips.txt"] += ",WK,x1,South,0\n"; }, 1,
       "error: trips.txt line 13: field route_id: unknown route "},
  };
  // Every good map keeps the small feed's ground: the far stop does not shrink it.
  TempDir plain;
  // Decodes the unaltered feed's picture once; every successful case must decode to this same
  // size.
  ASSERT_EQ(RunTool("gtfs '" + WriteFeed(plain, SmallFeed()) + "' '" + plain.File("out") +
                    "' --name T")
                .exitCode,
            0);
  const std::string size = RunTool("decode '" + plain.File("out/t.KZM") + "'").out;
  for (const Case& c : cases) {
    TempDir dir;
    Tables tables = SmallFeed();
    c.change(tables);
    const std::string feed = WriteFeed(dir, tables);
    ToolResult result = RunTool("gtfs '" + feed + "' '" + dir.File("out") + "' --name T");
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name << "\n" << result.out;
    EXPECT_TRUE(Contains(result.out, c.says)) << c.name << "\n" << result.out;
    // The output folder exists exactly when the import succeeded.
    EXPECT_EQ(std::filesystem::exists(dir.File("out")), c.exitCode == 0) << c.name;
    if (c.exitCode == 0) {
      ToolResult check = RunTool("check '" + dir.File("out/t.DAB") + "'");
      EXPECT_EQ(check.exitCode, 0) << c.name << "\n" << check.out;
      EXPECT_EQ(RunTool("decode '" + dir.File("out/t.KZM") + "'").out, size) << c.name;
    }
  }
}

TEST(GtfsCommand, BrokenFeedsAndBadArguments) {
  TempDir dir;
  auto tables = SmallFeed();
  // Replaces one stop's latitude 52.510000 with "north".
  tables["stops.txt"].replace(tables["stops.txt"].find("52.510000"), 9, "north");
  const std::string feed = WriteFeed(dir, tables);
  ToolResult broken = RunTool("gtfs '" + feed + "' '" + dir.File("out") + "'");
  EXPECT_EQ(broken.exitCode, 1);
  // The whole output is the one error line, and nothing is written.
  EXPECT_EQ(broken.out, "error: stops.txt line 5: field stop_lat: not a number: north\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("out")));

  ToolResult missing = RunTool("gtfs '" + dir.File("nothing") + "' '" + dir.File("out") + "'");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out,
            "error: " + dir.File("nothing") + ": no such feed (a .zip file or a folder)\n");

  const std::string good = WriteFeed(dir, SmallFeed(), "good");
  EXPECT_EQ(RunTool("gtfs '" + good + "' '" + dir.File("o") + "' --width 20").out,
            "error: the picture width must be 64 to 16000 pixels\n");
  EXPECT_EQ(RunTool("gtfs '" + good + "' '" + dir.File("o") + "' --related '" +
                    dir.File("none.DAB") + "'")
                .out,
            "error: " + dir.File("none.DAB") + ": Failed to open the database\n");
  // Malformed command lines exit with 64, apart from the 1 that feed and file errors give.
  for (const char* args :
       {"", "only-one", "a b --width", "a b --width x", "a b --area 1,2,3",
        "a b --area 3,2,1,4", "a b --route-types 1,x", "a b --bogus"})
    EXPECT_EQ(RunTool(std::string("gtfs ") + args).exitCode, 64) << args;
}

TEST(GtfsCommand, ZipBombRefusedBeforeItIsInflated) {
  // A small archive whose directory says stop_times.txt unpacks to 3 GiB.
  TempDir dir;
  // The archive's directory states 3u << 30 bytes (3 GiB) for stop_times.txt, while the data
  // written is the small feed's.
  const std::string bomb = WriteZip(dir, SmallFeed(), {{"stop_times.txt", 3u << 30}});
  ToolResult refused = RunTool("gtfs '" + bomb + "' '" + dir.File("out") + "'");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out,
            "error: stop_times.txt: larger than 1 GiB unpacked, more than any feed has; refused\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("out")));
}

}  // namespace
