// A small hand-written feed: seven stations on two routes, a station with two
// platforms, two stations of one name joined by a transfer, one name at two places, a
// walking transfer, weekday and weekend calendars with an exception. Tests change the
// tables they need and write the feed into a folder.
#pragma once

#include <zip.h>

#include <cstdint>
#include <map>
#include <string>

#include "gtfs/feed_source.h"
#include "gtfs/gtfs_loader.h"
#include "support/temp_dir.h"

inline std::map<std::string, std::string> SmallFeed() {
  std::map<std::string, std::string> f;
  f["agency.txt"] =
      "agency_id,agency_name,agency_url,agency_timezone\n"
      "T,Test Transit,https://t.example/,Europe/Berlin\n";
  f["stops.txt"] =
      "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n"
      "C,Central,52.500000,13.400000,1,\n"
      "C1,Central,52.500000,13.400000,0,C\n"
      "C2,Central,52.500100,13.400100,0,C\n"
      "N,North,52.510000,13.400000,,\n"
      "S,South,52.490000,13.400000,,\n"
      "E,East,52.500000,13.420000,,\n"
      "E2,East,52.500200,13.420300,,\n"
      "W,West,52.500000,13.380000,,\n"
      "P,Park,52.480000,13.350000,,\n"
      "P2,Park,52.520000,13.450000,,\n";
  f["routes.txt"] =
      "route_id,agency_id,route_short_name,route_long_name,route_type,route_color\n"
      "R1,T,1,North-South,1,FF0000\n"
      "R2,T,2,\"West-East, the long way\",1,\n";
  f["trips.txt"] =
      "route_id,service_id,trip_id,trip_headsign,direction_id\n"
      "R1,WK,a1,South,0\n"
      "R1,WK,a2,South,0\n"
      "R1,WK,a3,South,0\n"
      "R1,WK,a4,South,0\n"
      "R1,WE,w1,South,0\n"
      "R1,WE,w2,South,0\n"
      "R2,WK,b1,East,0\n"
      "R2,WK,b2,East,0\n"
      "R2,WK,b3,East,0\n"
      "R2,WK,c1,Park,0\n"
      "R2,WK,c2,Park,0\n";
  std::string times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
  auto trip = [&times](const std::string& id, const std::string& stops, int start,
                       std::initializer_list<int> hops) {
    // stops: one letter-code per stop separated by spaces; hops in seconds.
    int t = start, sequence = 1;
    auto at = [](int s) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
      return std::string(buffer);
    };
    size_t begin = 0;
    auto hop = hops.begin();
    while (begin < stops.size()) {
      size_t end = stops.find(' ', begin);
      if (end == std::string::npos) end = stops.size();
      times += id + "," + at(t) + "," + at(t) + "," + stops.substr(begin, end - begin) + "," +
               std::to_string(sequence++) + "\n";
      if (hop != hops.end()) t += *hop++;
      begin = end + 1;
    }
  };
  trip("a1", "N C2 S P", 7 * 3600, {120, 180, 90});
  trip("a2", "N C2 S P", 7 * 3600 + 600, {120, 210, 90});
  trip("a3", "N C2 S P", 7 * 3600 + 1200, {120, 180, 90});
  trip("a4", "N C2 S P", 7 * 3600 + 1800, {120, 180, 90});
  trip("w1", "N C2 S P", 8 * 3600, {150, 180, 90});
  trip("w2", "N C2 S P", 8 * 3600 + 1200, {150, 180, 90});
  trip("b1", "W C1 E", 7 * 3600, {60, 90});
  trip("b2", "W C1 E", 7 * 3600 + 300, {60, 90});
  trip("b3", "W C1 E", 7 * 3600 + 600, {60, 90});
  trip("c1", "W C1 E2 P2", 7 * 3600 + 120, {60, 96, 240});
  trip("c2", "W C1 E2 P2", 7 * 3600 + 1920, {60, 96, 240});
  f["stop_times.txt"] = times;
  f["calendar.txt"] =
      "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
      "WK,1,1,1,1,1,0,0,20240101,20240331\n"
      "WE,0,0,0,0,0,1,1,20240101,20240331\n";
  // 1 January is a Monday run as a Sunday.
  f["calendar_dates.txt"] =
      "service_id,date,exception_type\n"
      "WK,20240101,2\n"
      "WE,20240101,1\n";
  f["transfers.txt"] =
      "from_stop_id,to_stop_id,transfer_type,min_transfer_time\n"
      "E,E2,2,120\n"
      "S,W,2,240\n"
      "C1,C2,2,60\n";
  return f;
}

// Writes the tables into a folder of the temp dir and returns the folder.
inline std::string WriteFeed(const TempDir& dir, const std::map<std::string, std::string>& tables,
                             const std::string& folder = "feed") {
  for (const auto& [name, text] : tables) dir.Write(folder + "/" + name, text);
  return dir.File(folder);
}

// Loads the tables as the importer would; the error text on failure.
inline std::string LoadTables(const std::map<std::string, std::string>& tables, gtfs::Feed* feed) {
  TempDir dir;
  std::string error;
  std::unique_ptr<gtfs::FeedSource> source = gtfs::OpenFeed(WriteFeed(dir, tables), &error);
  if (!source) return error;
  return gtfs::LoadFeed(*source, feed, &error) ? std::string() : error;
}

// Writes the tables as a zip archive and returns its path. `stated` gives tables whose
// directory entries claim another unpacked size than their data has: a zip bomb's
// sizes, made without inflating anything, or a lie.
inline std::string WriteZip(const TempDir& dir, const std::map<std::string, std::string>& tables,
                            const std::map<std::string, uint32_t>& stated = {},
                            const std::string& name = "feed.zip") {
  int failure = 0;
  zip_t* zip = zip_open(dir.File(name).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &failure);
  if (!zip) return {};
  for (const auto& [table, text] : tables)
    zip_file_add(zip, table.c_str(), zip_source_buffer(zip, text.data(), text.size(), 0), 0);
  zip_close(zip);
  std::string bytes = dir.Read(name);
  auto word = [&bytes](size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
  };
  // The size sits at 22 in a local header (name at 30), at 24 in the central
  // directory (name at 46).
  const struct { size_t nameAt, sizeAt; uint32_t signature; } headers[] = {
      {30, 22, 0x04034b50}, {46, 24, 0x02014b50}};
  for (const auto& [table, size] : stated) {
    for (size_t at = bytes.find(table); at != std::string::npos; at = bytes.find(table, at + 1)) {
      for (const auto& h : headers) {
        if (at < h.nameAt || word(at - h.nameAt) != h.signature) continue;
        for (int i = 0; i < 4; ++i)
          bytes[at - h.nameAt + h.sizeAt + i] = static_cast<char>(size >> (8 * i));
      }
    }
  }
  return dir.Write(name, bytes);
}
