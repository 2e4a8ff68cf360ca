// A small network for journey tests: stations A to I (ids 1 to 9), two unnamed points
// (20, 21), a museum outside the stations, four lines and one direction. A test states
// only its flows and glue lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/map.h"
#include "database/map_queries.h"
#include "journey/route_search.h"
#include "support/map_fixture.h"

// Builds the map text: the fixed stations, points, museum, lines and direction, then the caller's
// flow lines under the "Weekday,Stations" heading, so a test states only its flows and glue.
inline std::string JourneyDab(const std::vector<std::string>& flows,
                              const std::vector<std::string>& glue = {}) {
  std::string text = DabText({"<Mivo Version>",
                              "420",
                              "<Name>",
                              "Journey,x,y",
                              "<Locations>",
                              "0,Stations",
                              "1,100,100,A",
                              "2,200,100,B",
                              "3,300,100,C",
                              "4,400,100,D",
                              "5,500,100,E",
                              "6,100,200,F",
                              "7,200,200,G",
                              "8,300,200,H",
                              "9,400,200,I",
                              "20,250,150",
                              "21,350,150",
                              "</Locations>",
                              "<Locations>",
                              "0,Places",
                              "100,50,50,Museum",
                              "</Locations>",
                              "<Lines>",
                              "1,255,0,0,0,Red",
                              "2,0,0,255,0,Blue",
                              "3,0,255,0,0,Walk",
                              "4,0,128,0,0,Green",
                              "</Lines>",
                              "<Directions>",
                              "1,North",
                              "</Directions>",
                              "<Flows>",
                              "Weekday,Stations"});
  // Each flow line is appended as given with a CRLF ending, so its syntax is the caller's; the
  // section is closed even when flows is empty.
  for (const std::string& line : flows) text += line + "\r\n";
  text += "</Flows>\r\n";
  // With no glue the whole glue section is left out rather than written as an empty Weekday block.
  if (!glue.empty()) {
    text += "<Glue>\r\nWeekday\r\n";
    for (const std::string& line : glue) text += line + "\r\n";
    text += "</Glue>\r\n";
  }
  return text + DabText({"<Images>", "j.kzm"});
}

// Loads a journey map and gives access to its locations and route.
class JourneyMap {
 public:
  explicit JourneyMap(const std::vector<std::string>& flows,
                      const std::vector<std::string>& glue = {})
      : fixture_(JourneyDab(flows, glue)) {
    // Loading runs in the constructor; a failure is recorded as a test failure with the fixture's
    // error but nothing is thrown, so a test should check loaded() before reaching nodes or flows.
    loaded_ = fixture_.Load();
    EXPECT_TRUE(loaded_) << fixture_.error();
  }
  CMap& map() { return fixture_.map(); }
  bool loaded() const { return loaded_; }

  // A station by id (any category), or null.
  Location* At(int id) {
    // Categories are searched in order and the first match wins, so the museum (100) is found in
    // Places after Stations yields nothing.
    for (Category* c = map().firstCategory; c; c = c->next)
      if (Location* l = FindLocationById(id, c->firstLocation)) return l;
    return nullptr;
  }
  FlowNode* Node(int id) { return map().FindNode(At(id)); }
  void SetJourney(int from, int to) {
    map().startLocation = At(from);
    map().endLocation = At(to);
  }
  void Avoid(int lineId) {
    for (Line* line = map().firstLine; line; line = line->next)
      if (line->id == lineId) line->avoided = 1;
  }
  // The route's locations, "1>2>3"; empty without a route.
  std::string Path() {
    // The path starts at the start node and follows bestFlow, then each flow's routeLink, adding
    // every destination id, e.g. 1 then 2 then 3 gives "1>2>3".
    if (!map().routeValid) return "";
    FlowNode* start = map().FindNode(map().startLocation);
    std::string path = std::to_string(start->location->id);
    for (Flow* f = start->bestFlow; f; f = f->routeLink)
      path += ">" + std::to_string(f->to->location->id);
    return path;
  }
  // Time and Changes read the end node's search results directly, so they need a loaded map and a
  // completed search.
  int32_t Time() { return map().FindNode(map().endLocation)->bestTime; }
  int32_t Changes() { return map().FindNode(map().endLocation)->bestChanges; }
  // The n-th outgoing flow of a station's node (0 = first).
  Flow* FlowFrom(int id, int n = 0) {
    // Walks the nextOut chain n times; with n at or past the number of outgoing flows the result
    // is null.
    Flow* f = Node(id)->firstFlow;
    while (f && n-- > 0) f = f->nextOut;
    return f;
  }

 private:
  MapFixture fixture_;
  // Stays false until the constructor stores the result of Load.
  bool loaded_ = false;
};
