/*
 * Tests that a map's view, transfer time, flows variant, chosen locations, information and browse
 * categories and avoided lines are saved to the settings store under keys starting with the map's
 * name, then read back. The fixture swaps in an in-memory store. Reload mimics loading: a first
 * restore before any database exists, then loading the requested variant, then a second restore
 * that turns stored names into objects. Tests save with SaveMapState, read raw values through
 * Stored, or seed them with the Write helpers.
 */
#include "database/map_state.h"

#include <gtest/gtest.h>

#include "database/map_queries.h"
#include "platform/registry_value.h"
#include "support/map_fixture.h"
#include "support/memory_settings_store.h"

namespace {

// The name starts every settings key, as in "Metro View Zoom". Both categories hold a "Central" at
// different points, and two lines carry id 3, so a saved avoid list names that id twice.
std::string TwoVariantMap(std::string_view name = "Metro") {
  return DabText({"<Mivo Version>",
                  "420",
                  "<Name>",
                  std::string(name) + ",x,y",
                  "<Information>",
                  "About",
                  "<p>about</p>",
                  "<Information>",
                  "Fares",
                  "<p>fares</p>",
                  "<Locations>",
                  "0,Stations,0,200,0,0,0",
                  "1,120,340,Central",
                  "2,180,340,North",
                  "3,240,340,Harbour",
                  "</Locations>",
                  "<Locations>",
                  "0,Night Stops,0,200,0,0,0",
                  "1,10,10,Central",
                  "9,20,20,Depot",
                  "</Locations>",
                  "<Lines>",
                  "3,255,0,0,0,Red",
                  "12,0,0,255,0,Blue",
                  "3,0,255,0,0,Red Shuttle",
                  "7,1,1,1,0,Grey",
                  "</Lines>",
                  "<Flows>",
                  "Weekday,Stations",
                  "10,3,,50,1,20,2,30,3",
                  "</Flows>",
                  "<Flows>",
                  "Night,Night Stops",
                  "10,12,,50,1,20,9",
                  "</Flows>",
                  "<Images>",
                  "metro.kzm"});
}

class MapStateTest : public ::testing::Test {
 protected:
  // The two passes of loading, without pictures: state, database, state again.
  static void Reload(CMap& m) {
    // Releasing first gives the state before any database, so the first restore can apply only
    // what needs no loaded objects.
    m.ReleaseDatabase();
    RestoreMapState(m);
    // An empty requested name passes null, so the database's first flows set, Weekday here, is
    // loaded.
    ASSERT_EQ(m.LoadDatabase(m.requestedFlowsName[0] ? m.requestedFlowsName : nullptr), 1)
        << ToUtf8(m.errorText);
    // Only this second pass can resolve stored location, information and category names, since
    // they are looked up in the loaded database.
    RestoreMapState(m);
  }
  static std::string Name(const Location* l) { return l ? ToUtf8(l->name) : "(null)"; }
  static std::vector<int> Avoided(const CMap& m) {
    std::vector<int> ids;
    for (const Line* l = m.firstLine; l; l = l->next)
      if (l->avoided) ids.push_back(l->id);
    return ids;
  }
  std::string Stored(const char16_t* name) {
    auto it = store_.values.find({kRegistryKey, name});
    if (it == store_.values.end()) return "(missing)";
    std::u16string text;
    // Bytes are read as little-endian UTF-16 pairs; an odd last byte is ignored, and c_str drops
    // everything from the first zero unit on.
    for (size_t i = 0; i + 1 < it->second.bytes.size(); i += 2)
      text += static_cast<char16_t>(static_cast<uint8_t>(it->second.bytes[i]) |
                                    static_cast<uint8_t>(it->second.bytes[i + 1]) << 8);
    return ToUtf8(text.c_str());
  }

  // Declaration order matters: store_ exists before scope_ points the settings at it, and map_
  // binds only after fixture_ is built.
  MemorySettingsStore store_;
  ScopedSettingsStore scope_{&store_};
  MapFixture fixture_{TwoVariantMap()};
  CMap& map_ = fixture_.map();
};

TEST_F(MapStateTest, MapSeenForTheFirstTimeKeepsItsDefaults) {
  Reload(map_);
  EXPECT_EQ(map_.viewX, 0);
  EXPECT_EQ(map_.viewY, 0);
  EXPECT_EQ(map_.viewZoom, 100);
  EXPECT_EQ(map_.transferTime, 100);
  EXPECT_EQ(map_.startLocation, nullptr);
  EXPECT_EQ(map_.endLocation, nullptr);
  EXPECT_EQ(map_.informationCategory, nullptr);
  EXPECT_EQ(map_.browseCategory, nullptr);
  EXPECT_TRUE(Avoided(map_).empty());
  EXPECT_EQ(ToUtf8(map_.flowSet->name), "Weekday");
}

TEST_F(MapStateTest, EverythingComesBackAfterUnloadAndReload) {
  Reload(map_);
  Location* stations = map_.flowSet->category->firstLocation;
  map_.startLocation = FindLocationByName(u"Central", stations);
  map_.endLocation = FindLocationByName(u"Harbour", stations);
  map_.informationCategory = FindInformationByTitle(u"Fares", map_.firstInformation);
  map_.browseCategory = map_.flowSet->category;
  map_.browseLocation = FindLocationByName(u"North", stations);
  for (Line* l = map_.firstLine; l; l = l->next) l->avoided = l->id == 3 || l->id == 12;
  map_.transferTime = 40;
  map_.viewX = 11, map_.viewY = 22, map_.viewZoom = 200;
  SaveMapState(map_);
  // Both id-3 lines are flagged, so id 3 appears twice.
  EXPECT_EQ(Stored(u"Metro Lines To Avoid"), "3,12,3");

  map_.viewX = map_.viewY = 0, map_.viewZoom = 100, map_.transferTime = 100;
  // Clearing it makes the restored value, not a leftover, choose Weekday.
  map_.requestedFlowsName[0] = 0;
  Reload(map_);
  EXPECT_EQ(map_.viewX, 11);
  EXPECT_EQ(map_.viewY, 22);
  EXPECT_EQ(map_.viewZoom, 200);
  EXPECT_EQ(map_.transferTime, 40);
  EXPECT_EQ(ToUtf8(map_.requestedFlowsName), "Weekday");
  EXPECT_EQ(Name(map_.startLocation), "Central");
  EXPECT_EQ(Name(map_.endLocation), "Harbour");
  ASSERT_TRUE(map_.informationCategory);
  EXPECT_EQ(ToUtf8(map_.informationCategory->title), "Fares");
  ASSERT_TRUE(map_.browseCategory);
  EXPECT_EQ(ToUtf8(map_.browseCategory->name), "Stations");
  EXPECT_EQ(Name(map_.browseLocation), "North");
  EXPECT_EQ(Avoided(map_), (std::vector<int>{3, 12, 3}));
}

TEST_F(MapStateTest, ClearedReferenceLeavesTheOldValueInPlace) {
  Reload(map_);
  Location* stations = map_.flowSet->category->firstLocation;
  map_.endLocation = FindLocationByName(u"Harbour", stations);
  SaveMapState(map_);
  Reload(map_);
  // Saving a null end location leaves the stored name untouched, so "Harbour" comes back.
  map_.endLocation = nullptr;
  SaveMapState(map_);
  Reload(map_);
  EXPECT_EQ(Name(map_.endLocation), "Harbour");
}

TEST_F(MapStateTest, NamesAreFoundInTheLoadedVariantsCategoryOnly) {
  Reload(map_);
  Location* stations = map_.flowSet->category->firstLocation;
  map_.startLocation = FindLocationByName(u"Central", stations);
  map_.endLocation = FindLocationByName(u"Harbour", stations);
  SaveMapState(map_);
  // Only the variant changes; the saved names are then looked up in Night Stops.
  WriteTextValue(u"Metro Flows Name", u"Night");
  map_.ReleaseDatabase();
  Reload(map_);
  EXPECT_EQ(ToUtf8(map_.flowSet->name), "Night");
  ASSERT_TRUE(map_.startLocation);
  // Stations' Central lies at x 120.
  EXPECT_EQ(map_.startLocation->x(), 10);  // the night category's Central
  EXPECT_EQ(map_.endLocation, nullptr);    // no Harbour at night
}

TEST_F(MapStateTest, LinesToAvoidSetFlagsAndKeepThoseAlreadySet) {
  // "3,12" flags both id-3 lines; in "12,99,x7" neither 99, which no line has, nor "x7" flags
  // anything. The "" case after "3,12" shows that Reload starts from cleared flags.
  struct Case {
    const char16_t* value;
    std::vector<int> avoided;
  } cases[] = {
      {u"3,12", {3, 12, 3}},
      {u"", {}},
      {u"7", {7}},
      {u"12,99,x7", {12}},
  };
  for (const Case& c : cases) {
    WriteTextValue(u"Metro Lines To Avoid", c.value);
    Reload(map_);
    EXPECT_EQ(Avoided(map_), c.avoided) << ToUtf8(c.value);
  }
  WriteTextValue(u"Metro Lines To Avoid", u"12");
  // Without a reload the flag stays; restoring "12" adds id 12 and clears nothing, while the
  // second id-3 line stays off.
  map_.firstLine->avoided = 1;  // id 3, set before the second pass
  RestoreMapState(map_);
  EXPECT_EQ(Avoided(map_), (std::vector<int>{3, 12}));
}

TEST_F(MapStateTest, AvoidedIdsStopAt499Characters) {
  std::vector<std::string> lines = {"<Mivo Version>", "420", "<Name>", "Many,x,y", "<Lines>"};
  for (int id = 801; id <= 1000; ++id) lines.push_back(std::to_string(id) + ",0,0,0,0,L");
  lines.insert(lines.end(), {"</Lines>", "<Images>", "m.kzm"});
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  MapFixture many(text);
  ASSERT_TRUE(many.Load()) << many.error();
  for (Line* l = many.map().firstLine; l; l = l->next) l->avoided = 1;
  SaveMapState(many.map());
  // "801" plus 124 entries of ",NNN" is 3 + 124 × 4 = 499 characters; adding 926 would make 503,
  // so the list ends at the last whole id that fits.
  std::string expected = "801";
  for (int id = 802; id <= 925; ++id) expected += "," + std::to_string(id);
  ASSERT_EQ(expected.size(), 499u);
  EXPECT_EQ(Stored(u"Many Lines To Avoid"), expected);
}

TEST_F(MapStateTest, MapsShareValuesExactlyWhenTheirNamesAreEqual) {
  // Tram's keys differ from Metro's, while twin shares its name and so its values, though it is a
  // separate map.
  MapFixture other(TwoVariantMap("Tram")), twin(TwoVariantMap("Metro"));
  Reload(map_);
  map_.viewX = 5;
  SaveMapState(map_);
  RestoreMapState(other.map());
  RestoreMapState(twin.map());
  EXPECT_EQ(other.map().viewX, 0);
  EXPECT_EQ(twin.map().viewX, 5);
}

TEST_F(MapStateTest, StoreFailuresAreSilent) {
  Reload(map_);
  map_.viewX = 9;
  // The store refuses to open, so nothing is written. The restores that follow find nothing and
  // keep the values in memory.
  store_.failOpen = true;
  SaveMapState(map_);
  EXPECT_TRUE(store_.values.empty());
  map_.viewX = 3;
  Reload(map_);
  EXPECT_EQ(map_.viewX, 3);
  EXPECT_EQ(map_.transferTime, 100);
}

TEST_F(MapStateTest, NothingButNumbersAndTheVariantBeforeTheDatabase) {
  // With no database loaded, a restore applies the zoom and the variant name, but the category and
  // locations stay null because there is nothing to look names up in.
  WriteDwordValue(u"Metro View Zoom", 35);
  WriteTextValue(u"Metro Flows Name", u"Night");
  WriteTextValue(u"Metro Browse Category", u"Stations");
  map_.ReleaseDatabase();
  RestoreMapState(map_);
  EXPECT_EQ(map_.viewZoom, 35);
  EXPECT_EQ(ToUtf8(map_.requestedFlowsName), "Night");
  EXPECT_EQ(map_.browseCategory, nullptr);
  EXPECT_EQ(map_.startLocation, nullptr);
}

}  // namespace
