// How much each station weighs when names are placed: lines leaving and arriving, and the
// lines of the stations a walk away.
#include "mapview/station_weights.h"

#include <gtest/gtest.h>

#include "database/map.h"
#include "support/map_fixture.h"

namespace {

TEST(StationWeights, CountLinesBothWaysAndAcrossWalkingLinks) {
  // Two red lines share A and B (B ends line 2); C walks to D, where the blue line starts.
  MapFixture fixture(DabText({"<Mivo Version>", "420", "<Name>", "Town,x,y", "<Locations>",
                              "0,Stations,0,100,0,0,0", "1,10,10,A", "2,20,10,B", "3,30,10,C",
                              "4,30,20,D", "5,40,20,E", "</Locations>", "<Lines>",
                              "1,200,0,0,0,Red 1", "2,200,0,0,0,Red 2", "3,0,0,200,0,Blue",
                              "9,128,128,128,0,Walk", "</Lines>", "<Flows>", "Weekday,Stations",
                              "10,1,,50,1,20,2,20,3", "11,2,,50,1,20,2", "12,3,,50,4,20,5",
                              "13,9,,0,3,5,4", "</Flows>", "<Images>", "town.kzm"}));
  ASSERT_TRUE(fixture.Load()) << fixture.error();
  const auto weights = StationWeights(fixture.map());
  const struct {
    const char* name;
    int32_t colours, complexLines, ownLines;
  } cases[] = {
      {"A", 1, 2, 2}, {"B", 1, 2, 2}, {"C", 2, 2, 1}, {"D", 2, 2, 1}, {"E", 1, 1, 1},
  };
  for (const auto& c : cases) {
    const auto found = weights.find(LocationNamed(fixture.map(), c.name));
    ASSERT_NE(found, weights.end()) << c.name;
    EXPECT_EQ(found->second.complexColours, c.colours) << c.name;
    EXPECT_EQ(found->second.complexLines, c.complexLines) << c.name;
    EXPECT_EQ(found->second.ownLines, c.ownLines) << c.name;
  }
  EXPECT_TRUE(WeighsMore(weights.at(LocationNamed(fixture.map(), "C")),
                         weights.at(LocationNamed(fixture.map(), "A"))))
      << "two trunks meeting outweigh one";
}

}  // namespace
