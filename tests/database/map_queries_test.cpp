/*
 * Tests the lookup and iteration queries on a loaded map. A fixture database has three location
 * categories (Stations; a second whose header begins with 2, whose location the nearest-location
 * search never finds; and Places), three lines, three variants and two information pages, and it
 * is loaded fresh for every test. The tests cover first-match lookups, the node and category
 * helpers, the nearest location within a radius, the stateful line and variant-name iterators, and
 * the errors the variant-name reader reports.
 */
#include "database/map_queries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/map_fixture.h"

namespace {

class MapQueries : public ::testing::Test {
 protected:
  // Stations holds, in order, Alpha (id 1), Beta (id 2), an unnamed point (id 3), Alpha Again (id
  // 1 again) and Alpha (id 5). These duplicates test which match each lookup returns.
  MapQueries()
      : fixture_(DabText({"<Mivo Version>", "1", "<Name>", "M,x,y", "<Information>", "First",
                          "<p>1</p>", "<Information>", "Second", "<p>2</p>", "<Locations>",
                          "0,Stations", "1,100,100,Alpha", "2,200,100,Beta", "3,150,100",
                          "1,300,300,Alpha Again", "5,100,200,Alpha", "</Locations>",
                          "<Locations>", "2,Hidden", "9,101,101,Close But Hidden", "</Locations>",
                          "<Locations>", "0,Places", "7,400,400,Museum", "</Locations>", "<Lines>",
                          "1,255,0,0,0,A", "2,0,255,0,0,B", "3,0,0,255,0,C", "</Lines>", "<Flows>",
                          "Weekday,Stations", "1,1,,50,1,10,2", "2,2,,50,1,10,5", "3,1,,50,1,10,3",
                          "</Flows>", "<Flows>", "Sunday,Stations", "</Flows>", "<Flows>",
                          "Night,Places", "</Flows>", "<Images>", "m.kzm"})) {
    EXPECT_TRUE(fixture_.Load()) << fixture_.error();
  }
  CMap& map() { return fixture_.map(); }
  // Walks the first category's list, so index 3 is Alpha Again, the second location with id 1.
  Location* Station(int index) {
    Location* l = map().firstCategory->firstLocation;
    while (index-- > 0) l = l->next;
    return l;
  }

  MapFixture fixture_;
};

// Id 1 and the name Alpha both return the first Alpha, never a later duplicate. Category names
// match only with the same case, and the direction lookup finds nothing because the file has no
// directions.
TEST_F(MapQueries, LookupsReturnTheFirstMatch) {
  Category* stations = map().firstCategory;
  EXPECT_EQ(FindLocationById(1, stations->firstLocation), Station(0));
  EXPECT_EQ(FindLocationById(4, stations->firstLocation), nullptr);
  EXPECT_EQ(FindLocationByName(u"Alpha", stations->firstLocation), Station(0));
  EXPECT_EQ(FindLocationByName(u"", stations->firstLocation), nullptr);  // unnamed points never
  EXPECT_EQ(FindCategoryByName(u"Places", map().firstCategory), stations->next->next);
  EXPECT_EQ(FindCategoryByName(u"places", map().firstCategory), nullptr);
  EXPECT_EQ(View(FindInformationByTitle(u"Second", map().firstInformation)->page), u"<p>2</p>");
  EXPECT_EQ(View(FindLineById(3, map().firstLine)->name), u"C");
  EXPECT_EQ(FindDirectionById(1, map().firstDirection), nullptr);
}

TEST_F(MapQueries, NodesAndCategories) {
  Location* museum = map().firstCategory->next->next->firstLocation;
  EXPECT_EQ(map().FindNode(Station(0)), map().flowSet->firstNode);
  EXPECT_EQ(map().FindNode(Station(3)), nullptr);  // same id as the first, never a node
  EXPECT_EQ(map().FindNode(museum), nullptr);
  // Alpha Again is in Stations, which is the category of the current Weekday variant, so it counts
  // even though it is not a node.
  EXPECT_EQ(map().IsInFlowCategory(Station(3)), 1);
  EXPECT_EQ(map().IsInFlowCategory(museum), 0);
  EXPECT_EQ(map().IsInFlowCategory(nullptr), 0);
  EXPECT_EQ(map().FindCategoryOfLocation(museum), map().firstCategory->next->next);
  EXPECT_EQ(map().FindCategoryOfLocation(nullptr), nullptr);
  EXPECT_EQ(map().CountLines(), 3);
  map().firstLine->next->avoided = 1;
  EXPECT_EQ(map().CountAvoidedLines(), 1);
}

TEST_F(MapQueries, NearestLocation) {
  struct Case {
    int x, y, radius;
    const char16_t* expected;
  } cases[] = {
      {102, 102, 100, u"Alpha"},   // the hidden category is closer but never found
      {150, 100, 100, u"Alpha"},   // a tie keeps the earlier location; the unnamed point is skipped
      {100, 300, 100, u"Alpha"},   // exactly at the radius: (100,200) at distance 100
      {100, 301, 100, nullptr},    // 101 away
      {400, 401, 5, u"Museum"},
      {0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    Location* found = map().FindNearestLocation(c.x, c.y, c.radius);
    EXPECT_EQ(View(found ? found->name : nullptr), View(c.expected)) << c.x << "," << c.y;
  }
}

// NextLineNameAtNode returns 0 for a null buffer without moving on. After that it gives each line
// name once, so A and B are returned even though A appears twice. NextLineAtNode with false
// returns nothing until a call with true restarts it, after which false returns line A. A null
// node always gives nothing.
TEST_F(MapQueries, DistinctLinesAtANode) {
  FlowNode* alpha = map().flowSet->firstNode;  // flows on lines A, B, A
  std::vector<std::u16string> names;
  char16_t name[32];
  EXPECT_EQ(map().NextLineNameAtNode(alpha, nullptr, 0), 0);
  while (map().NextLineNameAtNode(alpha, name, 32)) names.emplace_back(name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(map().NextLineAtNode(alpha, false), nullptr);
  map().NextLineAtNode(alpha, true);
  EXPECT_EQ(map().NextLineAtNode(alpha, false), map().firstLine);
  EXPECT_EQ(map().NextLineAtNode(nullptr, true), nullptr);
}

// NextFlowsName returns 0 until BeginFlowsNames is called. After that it gives the names in file
// order and keeps returning 0 once they run out.
TEST_F(MapQueries, VariantNames) {
  char16_t name[16];
  EXPECT_EQ(map().NextFlowsName(name, 16), 0);  // not begun
  ASSERT_EQ(map().BeginFlowsNames(), 1);
  std::vector<std::u16string> names;
  while (map().NextFlowsName(name, 16)) names.emplace_back(name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Weekday", u"Sunday", u"Night"}));
  EXPECT_EQ(map().NextFlowsName(name, 16), 0);
}

// An empty header inside a Flows block stops the reading with an error text. A file with no Flows
// blocks simply yields no names, and a deleted file makes BeginFlowsNames itself fail.
TEST(MapQueriesFile, VariantNameErrors) {
  MapFixture noHeader(DabText({"<Flows>", "", "</Flows>"}));
  ASSERT_EQ(noHeader.map().BeginFlowsNames(), 1);
  char16_t name[16];
  EXPECT_EQ(noHeader.map().NextFlowsName(name, 16), 0);
  EXPECT_EQ(noHeader.error(), "Failed reading <Flows> header");

  MapFixture none(DabText({"<Name>", "M,x,y"}));
  ASSERT_EQ(none.map().BeginFlowsNames(), 1);
  EXPECT_EQ(none.map().NextFlowsName(name, 16), 0);

  MapFixture gone(DabText({"x"}));
  std::remove(gone.path().c_str());
  EXPECT_EQ(gone.map().BeginFlowsNames(), 0);
  EXPECT_EQ(gone.error(), "Failed to open the database");
}

}  // namespace
