// GPS co-ordinates to picture points and back, the nearest stop, and the map's GPS
// display fields, on small databases written for each case.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/map.h"
#include "gps/gps_constants.h"
#include "gps/gps_display.h"
#include "platform/wide_text.h"
#include "run_tool.h"
#include "support/map_fixture.h"
#include "support/temp_dir.h"

namespace {

// A database with one stops category ("Stations", the variant's) and one category of
// other places; `stations` and `places` are location lines "id,x,y,name,details,lat,lon".
std::string Database(const std::string& gps, const std::string& stations,
                     const std::string& places = "", int stationsKind = 0) {
  std::string text =
      "<Mivo Version>\r\n420\r\n<Name>\r\nTest,x,y\r\n"
      "<Locations>\r\n" +
      std::to_string(stationsKind) + ",Stations,0,200,0,0,0\r\n" + stations +
      "</Locations>\r\n<Locations>\r\n0,Places,0,0,0,0,0\r\n" + places +
      "</Locations>\r\n<Lines>\r\n1,255,0,0,0,Red\r\n</Lines>\r\n"
      "<Flows>\r\nWeekday,Stations\r\n10,1,,50,1\r\n</Flows>\r\n<Images>\r\ntest.kzm\r\n";
  if (!gps.empty()) text += "<GPS>\r\n" + gps + "</GPS>\r\n";
  return text;
}

constexpr char kStation[] = "1,0,0,Anchor,,0,0\r\n";  // the flow's only location

class MapFixture {
 public:
  explicit MapFixture(const std::string& database) {
    path_ = dir_.Write("test.DAB", database);
    map_ = std::make_unique<CMap>(FromUtf8(path_).c_str());
    loaded_ = map_->LoadDatabase(nullptr);
  }
  CMap& map() { return *map_; }
  bool loaded() const { return loaded_; }
  const std::string& path() const { return path_; }
  Location* Find(const char16_t* name) { return LocationNamed(*map_, ToUtf8(name)); }

 private:
  TempDir dir_;
  std::string path_;
  std::unique_ptr<CMap> map_;
  bool loaded_ = false;
};

// top, left, bottom, right degrees; left, top, right, bottom pixels.
constexpr char kLondon[] = "51.6,-0.2,51.4,0.0,0,0,2000,4000\r\n";
constexpr char kDateLine[] = "10,170,0,-170,3000,0,4000,1000\r\n";  // spans 20 degrees

struct GeoCase {
  const char* name;
  std::string areas;
  double latitude, longitude;
  bool found;
  int x = 0, y = 0;
};

void PrintTo(const GeoCase& c, std::ostream* os) { *os << c.name; }

class GeoToPictureTest : public testing::TestWithParam<GeoCase> {};

TEST_P(GeoToPictureTest, PicturePoint) {
  const GeoCase& c = GetParam();
  MapFixture fixture(Database(c.areas, kStation));
  ASSERT_TRUE(fixture.loaded()) << ToUtf8(fixture.map().errorText);
  int x = -12345, y = -12345;
  EXPECT_EQ(fixture.map().GeoToPicture(c.latitude, c.longitude, &x, &y), c.found ? 1 : 0);
  EXPECT_EQ(x, c.found ? c.x : -12345);
  EXPECT_EQ(y, c.found ? c.y : -12345);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, GeoToPictureTest,
    testing::Values(
        GeoCase{"Centre", kLondon, 51.5, -0.1, true, 1000, 2000},
        GeoCase{"TopLeftCornerInside", kLondon, 51.6, -0.2, true, 0, 0},
        GeoCase{"BottomRightCornerInside", kLondon, 51.4, 0.0, true, 2000, 4000},
        GeoCase{"NorthOfTop", kLondon, 51.6000001, -0.1, false},
        GeoCase{"EastOfRight", kLondon, 51.5, 0.0000001, false},
        GeoCase{"WestOfLeft", kLondon, 51.5, -0.2000001, false},
        GeoCase{"NoAreas", "", 51.5, -0.1, false},
        // Across the 180th meridian: -179 is 11 degrees east of 170.
        GeoCase{"DateLineWest", kDateLine, 5, -179, true, 3000 + 550, 500},
        GeoCase{"DateLineEast", kDateLine, 5, 175, true, 3000 + 250, 500},
        GeoCase{"DateLineRightEdge", kDateLine, 5, -170, true, 4000, 500},
        GeoCase{"DateLineBeyond", kDateLine, 5, -169.9, false},
        // Truncated toward zero: 0.3333 of 1000 pixels is 333.
        GeoCase{"Truncates", "3,0,0,3,0,0,1000,1000\r\n", 2, 1, true, 333, 333},
        // Overlapping areas: the first in file order decides.
        GeoCase{"FirstAreaWins",
                std::string(kLondon) + "51.6,-0.2,51.4,0.0,5000,5000,6000,6000\r\n", 51.5, -0.1,
                true, 1000, 2000},
        // Areas that span nothing would divide by zero: skipped, the next one answers.
        GeoCase{"ZeroLatitudeSpanSkipped",
                "51.5,-0.2,51.5,0.0,0,0,2000,4000\r\n" + std::string(kLondon), 51.5, -0.1, true,
                1000, 2000},
        GeoCase{"ZeroLongitudeSpanSkipped", "51.6,-0.1,51.4,-0.1,0,0,2000,4000\r\n", 51.5, -0.1,
                false},
        GeoCase{"ZeroHeightSkipped", "51.6,-0.2,51.4,0.0,0,7,2000,7\r\n" + std::string(kLondon),
                51.5, -0.1, true, 1000, 2000},
        // Nonsense the file or a receiver may hold never reaches an integer conversion.
        GeoCase{"NotANumberArea", "nan,-0.2,51.4,0.0,0,0,2000,4000\r\n", 51.5, -0.1, false},
        GeoCase{"InfiniteLongitude", kDateLine, 5, -1e308 * 10, false},
        GeoCase{"LongitudeBeyondOneTurn", kDateLine, 5, -200, false}),
    [](const testing::TestParamInfo<GeoCase>& info) { return std::string(info.param.name); });

TEST(PictureToGeo, InvertsTheCalibration) {
  MapFixture fixture(Database(std::string(kLondon) + kDateLine, kStation));
  ASSERT_TRUE(fixture.loaded());
  struct {
    int x, y;
    bool found;
    double latitude = 0, longitude = 0;
  } cases[] = {
      {1000, 2000, true, 51.5, -0.1},
      {0, 0, true, 51.6, -0.2},
      {2000, 4000, true, 51.4, 0.0},
      {2001, 4000, false},
      {3000 + 750, 500, true, 5, -175},  // 185 east of Greenwich is 175 west
      {3000 + 250, 500, true, 5, 175},
      {-1, 10, false},
      {5000, 10, false},
  };
  for (const auto& c : cases) {
    double latitude = 99, longitude = 99;
    EXPECT_EQ(fixture.map().PictureToGeo(c.x, c.y, &latitude, &longitude), c.found ? 1 : 0)
        << c.x << "," << c.y;
    EXPECT_NEAR(latitude, c.found ? c.latitude : 99, 1e-9) << c.x << "," << c.y;
    EXPECT_NEAR(longitude, c.found ? c.longitude : 99, 1e-9) << c.x << "," << c.y;
  }
}

TEST(PictureToGeo, ZeroWidthAreaSkipped) {
  MapFixture fixture(Database("51.6,-0.2,51.4,0.0,10,0,10,4000\r\n", kStation));
  ASSERT_TRUE(fixture.loaded());
  double latitude = 99, longitude = 99;
  EXPECT_EQ(fixture.map().PictureToGeo(10, 100, &latitude, &longitude), 0);
}

constexpr char kStations[] =
    "1,100,100,Bank,,51.5,-0.09\r\n"
    "2,300,100,Holborn,,51.51,-0.1\r\n"
    "3,500,100,Equator,,0,-0.1\r\n";  // latitude 0: no coordinates

TEST(NearestStop, GreatCircleDistanceOverFloatCoordinates) {
  MapFixture fixture(
      Database(kLondon, kStations, "20,900,900,Cafe,,51.5,-0.1\r\n"));  // nearer, not a stop
  ASSERT_TRUE(fixture.loaded());
  double distance = 0;
  Location* stop = fixture.map().NearestStopToCoordinates(51.5, -0.1, &distance);
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(ToUtf8(stop->name), "Bank");
  EXPECT_NEAR(distance, 692.2, 0.05);
  stop = fixture.map().NearestStopToCoordinates(51.52, -0.1, &distance);
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(ToUtf8(stop->name), "Holborn");
  EXPECT_NEAR(distance, 1111.8, 0.5);  // 0.01 degree of latitude
  // From the equator the stop without coordinates still is never found.
  stop = fixture.map().NearestStopToCoordinates(0.0, -0.1, &distance);
  ASSERT_NE(stop, nullptr);
  EXPECT_NE(ToUtf8(stop->name), "Equator");
}

TEST(NearestStop, NoneWithCoordinates) {
  double distance = 0;
  MapFixture plain(Database(kLondon, "1,100,100,Bank,,0,0\r\n"));
  ASSERT_TRUE(plain.loaded());
  EXPECT_EQ(plain.map().NearestStopToCoordinates(51.5, -0.1, &distance), nullptr);
  EXPECT_EQ(distance, kNoDistance);
  // A stops category of kind 2 (never tapped nor labelled) offers no stops at all.
  MapFixture hidden(Database(kLondon, kStations, "", 2));
  ASSERT_TRUE(hidden.loaded());
  EXPECT_EQ(hidden.map().NearestStopToCoordinates(51.5, -0.1, &distance), nullptr);
  EXPECT_EQ(hidden.map().NearestStopToPoint(100, 100, 10), nullptr);
}

TEST(NearestStop, ToLocationByCoordinatesThenCalibrationThenPicture) {
  MapFixture fixture(Database(kLondon,
                              "1,100,100,Bank,,51.5,-0.09\r\n"
                              "2,5300,100,Holborn,,51.51,-0.1\r\n"
                              "3,5000,5201,FarEast,,0,0\r\n",
                              // Cafe: coordinates near Holborn, picture point near Bank.
                              "20,110,100,Cafe,,51.5099,-0.1\r\n"
                              // Pub: no coordinates, inside the area at (1000, 2000).
                              "21,1000,2000,Pub,,0,0\r\n"
                              // Shed and Barn: no coordinates, outside every area.
                              "22,5000,5000,Shed,,0,0\r\n"
                              "23,5000,5001,Barn,,0,0\r\n"
                              "24,5000,10,Hut,,0,0\r\n"));
  ASSERT_TRUE(fixture.loaded());
  CMap& map = fixture.map();
  EXPECT_EQ(map.NearestStopToLocation(fixture.Find(u"Cafe")), fixture.Find(u"Holborn"));
  // (1000, 2000) calibrates to (51.5, -0.1): Bank is 692 m away, Holborn 1112 m.
  EXPECT_EQ(map.NearestStopToLocation(fixture.Find(u"Pub")), fixture.Find(u"Bank"));
  // Outside every area: the picture distance decides, 200 pixels reach, 201 do not.
  EXPECT_EQ(map.NearestStopToLocation(fixture.Find(u"Barn")), fixture.Find(u"FarEast"));
  EXPECT_EQ(map.NearestStopToLocation(fixture.Find(u"Shed")), nullptr);
  // Hut: nearest stop by picture is Holborn at 300 pixels, too far.
  EXPECT_EQ(map.NearestStopToLocation(fixture.Find(u"Hut")), nullptr);
  EXPECT_EQ(map.NearestStopToLocation(nullptr), nullptr);
}

TEST(NearestStop, ToPointCountsStopsOnly) {
  MapFixture fixture(Database("", "1,100,100,Bank,,0,0\r\n2,130,100,Holborn,,0,0\r\n",
                              "20,101,100,Cafe,,0,0\r\n"));
  ASSERT_TRUE(fixture.loaded());
  CMap& map = fixture.map();
  EXPECT_EQ(map.NearestStopToPoint(102, 100, 50), fixture.Find(u"Bank"));  // Cafe is nearer
  EXPECT_EQ(map.NearestStopToPoint(115, 100, 50), fixture.Find(u"Bank"));  // tie: earlier wins
  EXPECT_EQ(map.NearestStopToPoint(129, 100, 1), fixture.Find(u"Holborn"));
  EXPECT_EQ(map.NearestStopToPoint(300, 100, 169), nullptr);
  EXPECT_EQ(map.NearestStopToPoint(300, 100, 170), fixture.Find(u"Holborn"));
}

TEST(GpsDisplay, MarkPlacedAndBlinking) {
  MapFixture fixture(Database(kLondon, kStation));
  ASSERT_TRUE(fixture.loaded());
  CMap& map = fixture.map();
  EXPECT_EQ(map.gpsOnMap, 0);
  for (int start : {0, 1, 2}) {
    map.gpsBlink = start;
    EXPECT_EQ(UpdateGpsDisplay(&map, {1, 51.5, -0.1}), 1);
    EXPECT_EQ(map.gpsPoint.x, 1000);
    EXPECT_EQ(map.gpsPoint.y, 2000);
    int first = map.gpsBlink;
    EXPECT_EQ(first, start == 1 ? 2 : 1) << start;
    UpdateGpsDisplay(&map, {2, 51.5, -0.1});
    EXPECT_EQ(map.gpsBlink, first == 1 ? 2 : 1) << start;
  }
  int blink = map.gpsBlink;
  EXPECT_EQ(UpdateGpsDisplay(&map, {0, 51.5, -0.1}), 0);  // no fix
  EXPECT_EQ(map.gpsOnMap, 0);
  EXPECT_EQ(UpdateGpsDisplay(&map, {1, 10.0, 10.0}), 0);  // off the map
  EXPECT_EQ(map.gpsBlink, blink);
  EXPECT_EQ(map.gpsPoint.x, 1000);
}

TEST(GeoTool, PrintsPointNearestStopAndPosition) {
  MapFixture fixture(Database(std::string(kLondon) + kDateLine, kStations));
  ASSERT_TRUE(fixture.loaded());
  std::string map = ShellQuote(fixture.path());
  ToolResult result = RunTool("geo " + map + " 51.5 -0.1");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "1000 2000\nnearest: Bank #1 692.2 m\n");
  result = RunTool("geo " + map + " 40 -0.1");
  EXPECT_EQ(result.output.substr(0, 30), "not on the map\nnearest: Bank #");
  result = RunTool("geo " + map + " --picture 3750 500");
  EXPECT_EQ(result.output, "5.0000000 -175.0000000\n");
  result = RunTool("geo " + map + " --picture -5 0");
  EXPECT_EQ(result.output, "not on the map\n");
  EXPECT_EQ(RunTool("geo " + map + " 51.5 west 2>/dev/null").exitCode, 64);
  EXPECT_EQ(RunTool("geo " + map + " --picture 1.5 2 2>/dev/null").exitCode, 64);
  result = RunTool("geo " + ShellQuote(fixture.path() + ".missing") + " 51.5 -0.1");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.output, "Failed to open the database\n");
}

}  // namespace
