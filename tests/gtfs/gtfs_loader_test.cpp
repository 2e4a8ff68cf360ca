/*
 * Tests the GTFS loader on the small in-memory feed, on altered copies of it, on the sample zip
 * archive, and on archives and folders that state oversized tables. LoadTables takes table names
 * mapped to their texts and returns an error text that is empty on success; OpenFeed and LoadFeed
 * do the same through a source opened from a zip or a folder. The checks cover parsed counts, how
 * stop times are ordered and filled in, the exact message for each kind of bad input, date and
 * time parsing, and the limits on unpacked sizes.
 */
#include "gtfs/gtfs_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "small_feed.h"

namespace {

TEST(GtfsLoader, ReadsTheSmallFeed) {
  gtfs::Feed feed;
  ASSERT_EQ(LoadTables(SmallFeed(), &feed), "");
  EXPECT_EQ(feed.agencies.size(), 1u);
  EXPECT_EQ(feed.stops.size(), 10u);
  // A parent of 0 ties the second stop to the station at index 0.
  EXPECT_EQ(feed.stops[1].parent, 0);
  EXPECT_EQ(feed.routes[1].longName, "West-East, the long way");
  EXPECT_FALSE(feed.routes[1].hasColour);
  EXPECT_EQ(feed.routes[0].colour, 0xFF0000u);
  EXPECT_EQ(feed.trips.size(), 11u);
  // Six trips of four stops on line R1, three of three and two of four on R2: 41 stop times.
  EXPECT_EQ(feed.stopTimes.size(), 4u * 6 + 3 * 3 + 4 * 2);
  const gtfs::Trip& a2 = feed.trips[1];
  EXPECT_EQ(a2.stopTimeCount, 4);
  // 25200 + 600 + 120 + 210 = 26130 seconds, that is 07:15:30.
  EXPECT_EQ(feed.stopTimes[a2.firstStopTime + 2].arrival, 7 * 3600 + 600 + 120 + 210);
  ASSERT_EQ(feed.services.size(), 2u);
  // 0x1F sets the five low bits, Monday to Friday, with Monday as weekday 0.
  EXPECT_EQ(feed.services[0].weekdays, 0x1F);
  EXPECT_EQ(feed.services[1].exceptions.size(), 1u);
  EXPECT_EQ(feed.transfers.size(), 3u);
}

TEST(GtfsLoader, TimesOutOfOrderRowsAndGaps) {
  auto tables = SmallFeed();
  // Rows out of sequence order and two trips' rows mixed, a stop without times between
  // two with times, the first row with only a departure and the last with only an
  // arrival.
  tables["stop_times.txt"] =
      "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
      "a2,08:00:00,08:00:00,S,2\n"
      "a1,7:10:00,,P,40\n"
      "a1,,7:00:00,N,10\n"
      "a2,,,N,1\n"
      "a1,,,C2,20\n"
      "a1,07:06:00,07:07:00,S,30\n";
  gtfs::Feed feed;
  ASSERT_EQ(LoadTables(tables, &feed), "");
  const gtfs::Trip& a1 = feed.trips[0];
  ASSERT_EQ(a1.stopTimeCount, 4);
  const gtfs::StopTime* rows = &feed.stopTimes[a1.firstStopTime];
  // After sorting by sequence, trip a1 runs N (departure 7:00 only), C2 (no times), S (7:06/7:07),
  // P (arrival 7:10 only); a missing arrival or departure takes the other one, and C2 gets a time
  // interpolated between its neighbours.
  EXPECT_EQ(rows[0].stop, 3);  // N first
  EXPECT_EQ(rows[0].arrival, 7 * 3600);
  EXPECT_EQ(rows[1].arrival, 7 * 3600 + 180);  // halfway between 7:00 and 7:06
  EXPECT_EQ(rows[3].departure, 7 * 3600 + 600);
  // Each trip's rows together, in the trips' order, by sequence.
  ASSERT_EQ(feed.stopTimes.size(), 6u);
  for (size_t i = 0; i < feed.stopTimes.size(); ++i)
    EXPECT_EQ(feed.stopTimes[i].trip, i < 4 ? 0 : 1) << i;
  EXPECT_EQ(feed.stopTimes[4].sequence, 1);
  EXPECT_EQ(feed.stopTimes[5].sequence, 2);
  // A trip whose first row has no time cannot be used.
  EXPECT_EQ(feed.trips[1].stopTimeCount, 0);
  EXPECT_EQ(feed.skippedTrips, 1);
}

TEST(GtfsLoader, ClearErrorsForFeedsItCannotUse) {
  using Tables = std::map<std::string, std::string>;
  struct Case {
    const char* what;
    std::function<void(Tables&)> change;
    const char* error;
  } cases[] = {
      {"no stops", [](Tables& t) { t.erase("stops.txt"); }, "the feed has no stops.txt"},
      {"no calendars",
       [](Tables& t) {
         t.erase("calendar.txt");
         t.erase("calendar_dates.txt");
       },
       "the feed has neither calendar.txt nor calendar_dates.txt"},
      {"missing field", [](Tables& t) { t["trips.txt"] = "route_id,trip_id\nR1,a1\n"; },
       "trips.txt: missing field service_id"},
      {"bad latitude",
       [](Tables& t) { t["stops.txt"].replace(t["stops.txt"].find("52.510000"), 9, "north"); },
       "stops.txt line 5: field stop_lat: not a number: north"},
      {"open quote", [](Tables& t) { t["routes.txt"] += "R3,T,\"3,x,1,\n"; },
       "routes.txt line 4: a quoted field is not closed"},
      {"bad time", [](Tables& t) { t["stop_times.txt"] += "a1,7:5:00,07:05:00,N,9\n"; },
       "stop_times.txt line 43: field arrival_time: not a time (H:MM:SS): 7:5:00"},
      {"unknown stop", [](Tables& t) { t["stop_times.txt"] += "a1,07:05:00,07:05:00,ZZ,9\n"; },
       "stop_times.txt line 43: field stop_id: unknown stop ZZ"},
      {"unknown route", [](Tables& t) { t["trips.txt"] += "R9,WK,x1,,0\n"; },
       "trips.txt line 13: field route_id: unknown route R9"},
      {"too many fields", [](Tables& t) { t["trips.txt"] += "R1,WK,x1,,0,extra\n"; },
       "trips.txt line 13: 6 fields, the header has 5"},
      {"duplicate stop", [](Tables& t) { t["stops.txt"] += "N,Again,52,13,,\n"; },
       "stops.txt line 12: field stop_id: duplicate id N"},
      {"bad weekday flag",
       [](Tables& t) { t["calendar.txt"] += "X,2,0,0,0,0,0,0,20240101,20240131\n"; },
       "calendar.txt line 4: field monday: not 0 or 1: 2"},
      {"bad date", [](Tables& t) { t["calendar_dates.txt"] += "WK,2024-01-05,2\n"; },
       "calendar_dates.txt line 4: field date: not a date (YYYYMMDD): 2024-01-05"},
      {"unknown parent", [](Tables& t) { t["stops.txt"] += "Q,Q,52,13,0,NOPE\n"; },
       "stops.txt: stop Q has an unknown parent_station NOPE"},
      {"bad colour", [](Tables& t) { t["routes.txt"] += "R3,T,3,x,1,red\n"; },
       "routes.txt line 4: field route_color: not a colour (RRGGBB): red"},
  };
  for (const Case& c : cases) {
    Tables tables = SmallFeed();
    c.change(tables);
    gtfs::Feed feed;
    EXPECT_EQ(LoadTables(tables, &feed), c.error) << c.what;
  }
}

TEST(GtfsLoader, DatesAndTimes) {
  int32_t day = 0, seconds = 0;
  ASSERT_TRUE(gtfs::ParseGtfsDate("20240101", &day));
  // Weekdays count from Monday as 0.
  EXPECT_EQ(gtfs::WeekdayOf(day), 0);  // a Monday
  EXPECT_EQ(gtfs::DateText(day), "2024-01-01");
  ASSERT_TRUE(gtfs::ParseGtfsDate("20260907", &day));
  EXPECT_EQ(gtfs::WeekdayOf(day), 0);
  // 60 days after 7 September: 23 days to the end of September, 31 in October, 6 in November,
  // giving 6 November.
  EXPECT_EQ(gtfs::DateText(day + 60), "2026-11-06");
  EXPECT_FALSE(gtfs::ParseGtfsDate("20241301", &day));
  // Hours past 24 are allowed, for trips running after midnight: 28:02:00 is 100920 seconds.
  EXPECT_TRUE(gtfs::ParseGtfsTime("28:02:00", &seconds));
  EXPECT_EQ(seconds, 28 * 3600 + 120);
  EXPECT_TRUE(gtfs::ParseGtfsTime(" 5:30:09", &seconds));
  EXPECT_EQ(seconds, 5 * 3600 + 30 * 60 + 9);
  // Minutes and seconds need two digits and must be under 60, and exactly three parts are needed.
  for (const char* bad : {"", "5:3:00", "05:60:00", "a:00:00", "05:00", "05:00:00:00", "-1:00:00"})
    EXPECT_FALSE(gtfs::ParseGtfsTime(bad, &seconds)) << bad;
}

TEST(GtfsLoader, ReadsZipArchivesWithTablesInAFolder) {
  // The sample feed is a zip; a broken archive is refused.
  gtfs::Feed feed;
  std::string error;
  auto source = gtfs::OpenFeed(MIVO_TEST_DATA "/gtfs/sample-gtfs-feed-0.13.0.zip", &error);
  ASSERT_TRUE(source) << error;
  ASSERT_TRUE(gtfs::LoadFeed(*source, &feed, &error)) << error;
  EXPECT_EQ(feed.agencies.size(), 2u);
  EXPECT_EQ(feed.frequencies.size(), 2u);
  TempDir dir;
  EXPECT_FALSE(gtfs::OpenFeed(dir.Write("bad.zip", "not a zip at all"), &error));
  EXPECT_EQ(error, dir.File("bad.zip") + ": not a zip archive");
  EXPECT_FALSE(gtfs::OpenFeed(dir.File("none.zip"), &error));
}

TEST(GtfsLoader, RefusesTablesThatUnpackBeyondTheLimits) {
  // Archives stating the sizes a zip bomb states; each is refused (or held to its size)
  // before anything is inflated.
  const uint32_t gib = 1u << 30;
  const std::string tooLarge = ": larger than 1 GiB unpacked, more than any feed has; refused";
  const std::string tooMuch =
      ": the feed's tables come to more than 2 GiB unpacked, more than any feed has; refused";
  struct Case {
    const char* what;
    std::map<std::string, uint32_t> stated;
    std::vector<std::string> open;  // opened in this order; the last one fails
    std::string error;
  } cases[] = {
      {"one table", {{"stop_times.txt", 3 * gib}}, {"stop_times.txt"}, "stop_times.txt" + tooLarge},
      {"just over", {{"stop_times.txt", gib + 1}}, {"stop_times.txt"}, "stop_times.txt" + tooLarge},
      {"all tables", {{"shapes.txt", gib}, {"trips.txt", gib}},
       {"shapes.txt", "trips.txt", "stop_times.txt"}, "stop_times.txt" + tooMuch},
      {"stating less", {{"stop_times.txt", 10}}, {"stop_times.txt"},
       "stop_times.txt: the archive is damaged"},
  };
  // The cases: one table over 1 GiB is refused even at 1 GiB plus one byte; two tables of exactly
  // 1 GiB each pass, and the third table opened pushes the total over 2 GiB; a table stating fewer
  // bytes than it holds fails while being read.
  for (const Case& c : cases) {
    TempDir dir;
    auto tables = SmallFeed();
    tables["shapes.txt"] = "shape_id,shape_pt_lat,shape_pt_lon,shape_pt_sequence\n";
    std::string error;
    auto source = gtfs::OpenFeed(WriteZip(dir, tables, c.stated), &error);
    ASSERT_TRUE(source) << c.what << ": " << error;
    std::unique_ptr<gtfs::TableInput> input;
    for (const std::string& name : c.open) {
      bool present = false;
      input = source->Open(name, &present, &error);
      EXPECT_TRUE(present) << c.what;
    }
    // A refused open leaves input empty with the error already set; otherwise the table is read to
    // its end or failure, which must set the error.
    if (input) {  // opened: reading it must fail
      char piece[4096];
      while (input->Read(piece, sizeof piece, &error) > 0) {
      }
    }
    EXPECT_EQ(error, c.error) << c.what;
  }

  // A folder's file is counted by its size, the same way (a sparse file: no disk used).
  TempDir dir;
  const std::string folder = WriteFeed(dir, SmallFeed());
  // Extends stop_times.txt to 1 GiB plus one byte without writing data; the size alone gets it
  // refused.
  std::filesystem::resize_file(folder + "/stop_times.txt", uintmax_t{gib} + 1);
  gtfs::Feed feed;
  std::string error;
  auto source = gtfs::OpenFeed(folder, &error);
  ASSERT_TRUE(source);
  EXPECT_FALSE(gtfs::LoadFeed(*source, &feed, &error));
  EXPECT_EQ(error, "stop_times.txt" + tooLarge);
}

}  // namespace
