// The network a feed becomes: the map's stations, lines, directions and timetable
// variants, with ids as the map database uses them. Built by BuildNetwork
// (network_builder.h), written by WriteDatabase (dab_writer.h) and drawn from the sketch
// (map_sketch.h). Times and frequencies are tenths of a minute.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gtfs {

inline constexpr int32_t kNoDirection = -1;

// One location of the map: a station, or several stations of one name joined by
// transfers (a complex); or, without a name, a point where the drawn track bends.
struct Station {
  int32_t id = 0;
  std::string name;                    // unique among the stations
  double latitude = 0, longitude = 0;  // the members' mean
  std::vector<int32_t> members;        // feed stop indices of the stations it stands for
  std::vector<int32_t> lines;          // indices into Network::lines, in line order
};

struct Line {
  int32_t id = 0;
  std::string name;       // unique among the lines
  std::string shortName;  // as used in station brackets and the legend
  std::string longName;
  uint32_t colour = 0;  // 0xRRGGBB
  int32_t route = -1;   // feed route index; -1 for the walking line
};

struct Direction {
  int32_t id = 0;
  std::string text;
};

// One run of one service along consecutive stations: a flows line.
struct Run {
  int32_t service = 0;
  int32_t line = 0;                  // index into Network::lines
  int32_t direction = kNoDirection;  // index into Network::directions
  int32_t frequency = 0;             // typical headway; 0 for a walking link
  std::vector<int32_t> stations;     // indices into Network::stations
  std::vector<int32_t> times;        // hop times, one fewer than stations, each >= 1
  int32_t trips = 0;                 // trips of the pattern on the variant's day
};

// Through-running: the last hop of one run on which the vehicle goes on as another.
struct Glue {
  int32_t serviceIn = 0, serviceOut = 0;
  int32_t from = 0, to = 0;  // station indices
  int32_t line = 0, direction = kNoDirection, frequency = 0, time = 0;
};

struct Variant {
  std::string name;       // "Weekday", "Saturday", ...
  std::string days;       // which days it stands for, for the information page
  int32_t sampleDay = 0;  // the date whose timetable it shows (days since 1970)
  int32_t dayCount = 0;   // days of the feed with exactly this service
  std::vector<Run> runs;  // trains first, then the walking links
  std::vector<Glue> glue;
  int32_t trips = 0;
};

struct Network {
  std::vector<Station> stations;
  std::vector<Line> lines;
  std::vector<Direction> directions;
  std::vector<Variant> variants;
  int32_t walkingLinks = 0;  // runs with frequency 0 in each variant
  int32_t complexes = 0;     // stations standing for more than one feed station
  int32_t bracketed = 0;     // names made unique with their lines
  int32_t bendPoints = 0;    // unnamed stations, after the named ones
  std::vector<std::string> warnings;  // odd data the map was made without, for the author
};

}  // namespace gtfs
