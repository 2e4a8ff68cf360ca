/*
 * Tests the loading of .DAB databases into a CMap. MapFixture holds database text built with
 * DabText, Load parses it (optionally for a named flow variant) and error() gives the failure
 * text. The Map helper builds a valid base map and appends the sections a test is about. The tests
 * check the parsed model, text encodings and section order, the exact error text for each
 * malformed record, load and release state, variant choice, the flow graph with its glue,
 * duplicate ids, old-version frequencies, arena bounds, comma escapes, zero bytes, and reads that
 * come back to lines already read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/map.h"
#include "support/map_fixture.h"

namespace {

// A valid map around the sections a test is about.
std::string Map(std::initializer_list<std::string_view> sections, bool withFlows = true) {
  std::string text = DabText({"<Mivo Version>", "420", "<Name>", "Metro,x,y", "<Locations>",
                              "0,Stations,0,200,0,0,0", "1,120,340,Central", "2,180,340,North",
                              "3,240,340,Harbour", "</Locations>", "<Lines>", "1,255,0,0,0,Red",
                              "</Lines>", "<Images>", "metro.kzm"});
  // With withFlows false a test can supply its own <Flows>; a second <Flows> section would be read
  // as another variant.
  if (withFlows) text += DabText({"<Flows>", "Weekday,Stations", "10,1,,50,1,20,2", "</Flows>"});
  // Each extra section string becomes one line after the base, so tested sections sit later in the
  // file than the base ones.
  for (std::string_view section : sections) text += DabText({section});
  return text;
}

// Walks the node list through next from first, collecting each node's location id.
std::vector<int> LocationIds(const FlowNode* first) {
  std::vector<int> ids;
  for (const FlowNode* n = first; n; n = n->next) ids.push_back(n->location->id);
  return ids;
}

TEST(MapLoader, LoadsTheSampleModel) {
  // The text covers every section kind: a version with trailing words, a three-field name, commas
  // escaped as &#0044;, a second <Locations> section, out-of-range coordinates, a GPS area across
  // the 180th meridian and a bare <Live Info> tag.
  MapFixture f(DabText({"<Mivo Version>", "420 build 7", "<Name>", "Metro,second,third",
                        "<Information>", "About&#0044; the map", "<p>Hi&#0044; there</p>,ignored",
                        "<Locations>", "0,Stations,5,200,10,20,30",
                        "1,120,340,North Park&#0044; East,<b>a&#0044;b</b>,51.5,-0.25",
                        "2,70000,-1,   ", "</Locations>", "<Locations>", "2,Sights", "7,1,2,Zoo",
                        "</Locations>", "<Lines>", "4,1,2,3,2,Blue&#0044; Line", "</Lines>",
                        "<Directions>", "9,North&#0044;bound", "</Directions>", "<Related Maps>",
                        "1,2,3,4,Other Map,5,6,7,8", "</Related Maps>", "<Images>", "metro.kzm",
                        "<Overview Image>", "small.kzm,1,2,30,40", "<GPS>",
                        "52.0,179.5,51.0,-179.5,10,20,110,220", "</GPS>", "<Live Info>"}));
  ASSERT_TRUE(f.Load()) << f.error();
  CMap& m = f.map();
  EXPECT_EQ(m.loaded, 1);
  EXPECT_EQ(m.errorText[0], 0);
  // The version text is kept whole, while its number comes from the leading digits.
  EXPECT_EQ(View(m.version->text), u"420 build 7");
  EXPECT_EQ(m.version->number, 420);
  EXPECT_EQ(View(m.name->thirdText), u"third");
  EXPECT_EQ(View(m.firstInformation->title), u"About, the map");
  // The information title has its &#0044; turned into a comma, but the page keeps the escape and
  // loses everything after its first real comma.
  EXPECT_EQ(View(m.firstInformation->page), u"<p>Hi&#0044; there</p>");

  Category* stations = m.firstCategory;
  EXPECT_EQ(stations->markerZoom, 5);
  EXPECT_EQ(stations->blue, 30);
  Location* first = stations->firstLocation;
  EXPECT_EQ(View(first->name), u"North Park, East");
  EXPECT_EQ(View(first->details), u"<b>a&#0044;b</b>");
  EXPECT_FLOAT_EQ(first->latitude, 51.5f);
  EXPECT_FLOAT_EQ(first->longitude, -0.25f);
  EXPECT_EQ(first->x(), 120);
  EXPECT_EQ(first->y(), 340);
  Location* second = first->next;
  EXPECT_EQ(second->name, nullptr);  // only spaces: an unnamed point
  // Coordinates keep 16 bits: 70000 & 0xFFFF is 4464, and -1 reads back as 0xFFFF.
  EXPECT_EQ(second->x(), 70000 & 0xFFFF);
  EXPECT_EQ(second->y(), 0xFFFF);
  // The second <Locations> section opens another category with kind 2, "Sights".
  EXPECT_EQ(stations->next->kind, 2);
  EXPECT_EQ(View(stations->next->firstLocation->name), u"Zoo");

  EXPECT_EQ(View(m.firstLine->name), u"Blue, Line");
  EXPECT_EQ(m.firstLine->style, 2);
  EXPECT_EQ(View(m.firstDirection->text), u"North,bound");
  EXPECT_EQ(View(m.firstRelatedMap->mapName), u"Other Map");
  EXPECT_EQ(m.firstRelatedMap->otherBottom, 8);
  EXPECT_EQ(View(m.images->fileName), u"metro.kzm");
  EXPECT_EQ(View(m.overviewImage->fileName), u"small.kzm");
  EXPECT_EQ(m.overviewImage->bottom, 40);
  GpsArea* area = m.firstGpsArea;
  EXPECT_DOUBLE_EQ(area->longitudeSpan, 1.0);  // across the 180th meridian
  EXPECT_DOUBLE_EQ(area->latitudeSpan, 1.0);
  // Width is 110 - 10 and height 220 - 20, taken from the GPS line's last four numbers.
  EXPECT_EQ(area->width, 100);
  EXPECT_EQ(area->height, 200);
  EXPECT_EQ(m.hasLiveInfo, 1);
  // This text has no <Flows>, so there is no flow set and the variant count is 0.
  EXPECT_EQ(m.flowSet, nullptr);
  EXPECT_EQ(m.flowsCount, 0);
  // The committed arena size is non-zero and a whole number of pages.
  EXPECT_GT(m.committedSize, 0u);
  EXPECT_EQ(m.committedSize % PageSize(), 0u);
}

TEST(MapLoader, SameModelFromEveryEncodingAndSectionOrder) {
  // The Information title and page hold é and € as UTF-8, so each encoding below must decode them
  // to the same characters.
  std::string text = Map({"<Information>", "T\xC3\xA9", "<p>\xE2\x82\xAC</p>"});
  // Sections reversed: families are looked for from the start each time.
  std::string reversed = DabText({"<Images>", "metro.kzm", "<Flows>", "Weekday,Stations",
                                  "10,1,,50,1,20,2", "</Flows>", "<Lines>", "1,255,0,0,0,Red",
                                  "</Lines>", "<Locations>", "0,Stations", "1,120,340,Central",
                                  "2,180,340,North", "</Locations>", "<Name>", "Metro,x,y",
                                  "<Mivo Version>", "420"});
  std::string cp1252 = text;
  // Both characters are swapped for their one-byte Windows-1252 forms, E9 and 80.
  cp1252.replace(cp1252.find("T\xC3\xA9"), 3, "T\xE9");
  cp1252.replace(cp1252.find("\xE2\x82\xAC"), 3, "\x80");
  // The same model must come out of Windows-1252 bytes, UTF-16 in both byte orders, and the
  // reversed section order.
  for (const std::string& bytes : {cp1252, Utf16File(text, false), Utf16File(text, true), reversed}) {
    MapFixture f(bytes);
    ASSERT_TRUE(f.Load()) << f.error();
    EXPECT_EQ(View(f.map().name->name), u"Metro");
    EXPECT_EQ(View(f.map().flowSet->firstNode->firstFlow->to->location->name), u"North");
    // The reversed text has no Information section, so only the other encodings check it.
    if (f.map().firstInformation) {
      EXPECT_EQ(View(f.map().firstInformation->title), u"T\u00E9");
      EXPECT_EQ(View(f.map().firstInformation->page), u"<p>\u20AC</p>");
    }
  }
}

TEST(MapLoader, ErrorTexts) {
  std::string base = Map({});
  // Removes a section's tag and the lines after it, stepping past one CRLF per line counted, so
  // each case lacks exactly that part of the base.
  auto without = [&](std::string_view section, int lines) {
    std::string text = base;
    size_t at = text.find(section);
    size_t end = at;
    for (int i = 0; i < lines; ++i) end = text.find("\r\n", end) + 2;
    return text.erase(at, end - at);
  };
  // Each case pairs a broken text with the exact error; record errors quote the offending line
  // after "Database Error - ".
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  } cases[] = {
      {"no version", without("<Mivo Version>", 2), "Database <Version> Error"},
      {"version tag last", without("<Mivo Version>", 2) + "<Mivo Version>", "Database <Version> Error"},
      {"no name", without("<Name>", 2), "Database <Name> Error"},
      {"two name fields", without("<Name>", 2) + DabText({"<Name>", "Metro,x"}), "Database <Name> Error"},
      {"information without page", Map({"<Information>", "Title", ""}), "Database <Name> Error"},
      {"information at end", Map({"<Information>", "Title"}), "Database <Name> Error"},
      {"no images", without("<Images>", 2), "Database <Images> Error"},
      {"location id too big", Map({"<Locations>", "0,More", "100001,1,1,X", "</Locations>"}),
       "Database Error - 100001,1,1,X"},
      {"negative location id", Map({"<Locations>", "0,More", "-1,1,1,X", "</Locations>"}),
       "Database Error - -1,1,1,X"},
      {"location without y", Map({"<Locations>", "0,More", "5,1", "</Locations>"}),
       "Database Error - 5,1"},
      {"empty line in locations", Map({"<Locations>", "0,More", "", "</Locations>"}),
       "Database Error - "},
      {"category without name", Map({"<Locations>", "0,", "</Locations>"}), "Database Error - 0,"},
      {"category header at end", Map({"<Locations>"}), "Database Error - <Locations>"},
      {"list runs to the end", Map({"<Locations>", "0,More", "5,1,1"}), "Database Error - 5,1,1"},
      {"line id 1001", Map({"<Lines>", "1001,0,0,0,0,X", "</Lines>"}),
       "Database Error - 1001,0,0,0,0,X"},
      {"line without name", Map({"<Lines>", "2,0,0,0,0", "</Lines>"}), "Database Error - 2,0,0,0,0"},
      {"remark inside lines", Map({"<Lines>", "a remark", "</Lines>"}), "Database Error - a remark"},
      {"direction 1001", Map({"<Directions>", "1001,North", "</Directions>"}),
       "Database Error - 1001,North"},
      {"flows: unknown line", Map({"<Flows>", "Sat,Stations", "10,9,,50,1,20,2", "</Flows>"}, false),
       "Database Error - 10,9,,50,1,20,2"},
      {"flows: unknown direction", Map({"<Flows>", "Sat,Stations", "10,1,4,50,1,20,2", "</Flows>"}, false),
       "Database Error - 10,1,4,50,1,20,2"},
      {"flows: no direction field", Map({"<Flows>", "Sat,Stations", "10,1", "</Flows>"}, false),
       "Database Error - 10,1"},
      {"flows: four fields", Map({"<Flows>", "Sat,Stations", "10,1,,50", "</Flows>"}, false),
       "Database Error - 10,1,,50"},
      {"flows: time without location", Map({"<Flows>", "Sat,Stations", "10,1,,50,1,20", "</Flows>"}, false),
       "Database Error - 10,1,,50,1,20"},
      {"flows: unknown location", Map({"<Flows>", "Sat,Stations", "10,1,,50,1,20,9", "</Flows>"}, false),
       "Database Error - 10,1,,50,1,20,9"},
      {"flows: other category", Map({"<Locations>", "0,Other", "4,1,1,Far", "</Locations>", "<Flows>",
                                     "Sat,Stations", "10,1,,50,1,20,4", "</Flows>"}, false),
       "Database Error - 10,1,,50,1,20,4"},
      {"flows: unknown category", Map({"<Flows>", "Sat,Nowhere", "10,1,,50,1,20,2", "</Flows>"}, false),
       "Database Error - Sat,Nowhere"},
      {"flows: header without category", Map({"<Flows>", "Sat", "</Flows>"}, false),
       "Database Error - Sat"},
      {"flows: empty line", Map({"<Flows>", "Sat,Stations", "", "</Flows>"}, false), "Database Error - "},
      // The line at fault, not the next one, whose numbers are already read by then.
      {"flows: fault before a good line",
       Map({"<Flows>", "Sat,Stations", "10,1,,50,1,20,9", "11,1,,50,1,20,2", "</Flows>"}, false),
       "Database Error - 10,1,,50,1,20,9"},
      {"flows: tag last", Map({"<Flows>"}, false), "Database Error - <Flows>"},
      {"glue: missing field", Map({"<Glue>", "Weekday", "10,1,1,,50,10,11", "</Glue>"}),
       "Database Error - 10,1,1,,50,10,11"},
      {"glue: unknown location", Map({"<Glue>", "Weekday", "10,1,1,,50,10,11,8", "</Glue>"}),
       "Database Error - 10,1,1,,50,10,11,8"},
      {"related map field missing", Map({"<Related Maps>", "1,2,3,4,Other,5,6,7", "</Related Maps>"}),
       "Database Error - 1,2,3,4,Other,5,6,7"},
      {"overview field missing", Map({"<Overview Image>", "o.kzm,1,2,3"}), "Database Error - o.kzm,1,2,3"},
      {"overview tag last", Map({"<Overview Image>"}), "Database Error - <Overview Image>"},
      {"gps field missing", Map({"<GPS>", "1,2,3,4,5,6,7", "</GPS>"}), "Database Error - 1,2,3,4,5,6,7"},
  };
  // A failed load must leave nothing behind: not loaded, no arena memory and no categories.
  for (const Case& c : cases) {
    MapFixture f(c.text);
    EXPECT_FALSE(f.Load()) << c.name;
    EXPECT_EQ(f.error(), c.error) << c.name;
    EXPECT_EQ(f.map().loaded, 0) << c.name;
    EXPECT_EQ(f.map().arena.data(), nullptr) << c.name;
    EXPECT_EQ(f.map().firstCategory, nullptr) << c.name;
  }
}

TEST(MapLoader, LongOffendingLineIsCut) {
  // 11 characters of fields plus 289 letters make a 300-character line; the error keeps its first
  // 225.
  std::string line = "100001,1,1," + std::string(289, 'n');
  MapFixture f(Map({"<Locations>", "0,More", line, "</Locations>"}));
  ASSERT_FALSE(f.Load());
  EXPECT_EQ(f.error(), "Database Error - " + line.substr(0, 225));
}

TEST(MapLoader, OpenAndStateFailures) {
  // An empty file fails when opened, before any section is looked for.
  MapFixture empty("");
  EXPECT_FALSE(empty.Load());
  EXPECT_EQ(empty.error(), "Failed to open the database");

  MapFixture f(Map({}));
  ASSERT_TRUE(f.Load());
  Location* kept = f.map().firstCategory->firstLocation;
  f.map().startLocation = kept;
  // A second Load on a loaded map is refused and leaves the model as it was, startLocation
  // included.
  EXPECT_FALSE(f.Load());
  EXPECT_EQ(f.error(), "Database already loaded");
  EXPECT_EQ(f.map().startLocation, kept);  // nothing changed
  // Release clears startLocation and the loaded flag, can be repeated, and lets Load run again.
  f.map().ReleaseDatabase();
  EXPECT_EQ(f.map().startLocation, nullptr);
  EXPECT_EQ(f.map().loaded, 0);
  f.map().ReleaseDatabase();  // twice is harmless
  EXPECT_TRUE(f.Load());
}

TEST(MapLoader, VariantChoice) {
  auto twoVariants = [](const char* a, const char* b) {
    // Two <Flows> variants with different flows, so the loaded variant can be told apart by name.
    return Map({"<Flows>", a, "1,1,,50,1,20,2", "</Flows>", "<Flows>", b, "2,1,,50,2,20,3", "</Flows>"},
               false);
  };
  struct Case {
    const char* first;
    const char* second;
    const char16_t* requested;
    const char16_t* loaded;
  } cases[] = {
      {"Peak,Stations", "Peak Evening,Stations", u"Peak", u"Peak"},
      {"Peak,Stations", "Peak Evening,Stations", u"Peak Evening", u"Peak Evening"},
      {"Peak Evening,Stations", "Peak,Stations", u"Peak", u"Peak Evening"},  // prefix match
      {"Peak,Stations", "Sunday,Stations", u"Holiday", u"Peak"},              // no match: the first
      {"Peak,Stations", "Sunday,Stations", nullptr, u"Peak"},
  };
  for (const Case& c : cases) {
    MapFixture f(twoVariants(c.first, c.second));
    ASSERT_TRUE(f.Load(c.requested)) << f.error();
    EXPECT_EQ(View(f.map().flowSet->name), View(c.loaded));
    // Both variants are counted whichever one is loaded.
    EXPECT_EQ(f.map().flowsCount, 2);
  }
}

TEST(MapLoader, FlowGraphOrderAndGlue) {
  MapFixture f(Map({"<Lines>", "2,0,0,255,0,Blue", "</Lines>", "<Directions>", "5,East", "</Directions>",
                    "<Locations>", "0,Extra", "4,1,1,Pier", "</Locations>", "<Flows>", "Sunday,Stations",
                    "7,1,,10,3,20,2", "</Flows>",
                    // The first glue section is for another variant and must be ignored.
                    "<Glue>", "Sunday", "7,2,1,,10,15,8,3", "</Glue>",
                    "<Glue>", "Weekday extra words", "10,2,2,5,30,15,11,3", "; comment", "</Glue>"},
                   false) +
               DabText({"<Flows>", "Weekday,Stations", "; services", "10,1,,50,2,20,1,25,3",
                        "11,2,5,0,3,5,2", "12,1,,40,1", "</Flows>"}));
  // The Weekday <Flows> comes after the first Sunday one, so picking it by name also shows that
  // later variants are found.
  ASSERT_TRUE(f.Load(u"Weekday")) << f.error();
  FlowSet* set = f.map().flowSet;
  EXPECT_EQ(View(set->categoryName), u"Stations");
  EXPECT_EQ(set->category, f.map().firstCategory);
  // Nodes in order of first appearance; a lone first location still gets a node.
  EXPECT_EQ(LocationIds(set->firstNode), (std::vector<int>{2, 1, 3}));
  // Flows are listed node by node in out-list order; node 2 holds its own flow first and the glue
  // flow last.
  struct Expected {
    int from, to, serviceIn, serviceOut, line, frequency, time;
    const char16_t* direction;
  } expected[] = {
      {2, 1, 10, 10, 1, 50, 20, nullptr}, {2, 3, 10, 11, 2, 30, 15, u"East"},  // glue last
      {1, 3, 10, 10, 1, 50, 25, nullptr}, {3, 2, 11, 11, 2, 0, 5, u"East"},
  };
  std::vector<const Flow*> flows;
  for (FlowNode* n = set->firstNode; n; n = n->next)
    for (Flow* flow = n->firstFlow; flow; flow = flow->nextOut) {
      EXPECT_EQ(flow->from, n);
      flows.push_back(flow);
    }
  ASSERT_EQ(flows.size(), std::size(expected));
  for (size_t i = 0; i < flows.size(); ++i) {
    const Flow* flow = flows[i];
    const Expected& e = expected[i];
    EXPECT_EQ(flow->from->location->id, e.from) << i;
    EXPECT_EQ(flow->to->location->id, e.to) << i;
    EXPECT_EQ(flow->serviceIn, e.serviceIn) << i;
    EXPECT_EQ(flow->serviceOut, e.serviceOut) << i;
    EXPECT_EQ(flow->line->id, e.line) << i;
    EXPECT_EQ(flow->frequency, e.frequency) << i;
    EXPECT_EQ(flow->travelTime, e.time) << i;
    EXPECT_EQ(View(flow->direction ? flow->direction->text : nullptr), View(e.direction)) << i;
    // Route-finding fields start cleared: label time, active flag, label changes and route link.
    EXPECT_EQ(flow->labelTime | flow->active | flow->labelChanges, 0);
    EXPECT_EQ(flow->routeLink, nullptr);
  }
}

TEST(MapLoader, DuplicateIdsResolveToTheFirst) {
  // Location id 5 appears twice, and the added line with id 1 comes after the base's Red line; the
  // flow runs from 5 back to 5.
  MapFixture f(Map({"<Locations>", "0,Dup", "5,1,1,First", "5,2,2,Second", "</Locations>",
                    "<Lines>", "1,0,0,0,0,Shadowed", "</Lines>", "<Flows>", "Sat,Dup", "1,1,,5,5,20,5",
                    "</Flows>"},
                   false));
  ASSERT_TRUE(f.Load()) << f.error();
  FlowNode* node = f.map().flowSet->firstNode;
  EXPECT_EQ(View(node->location->name), u"First");
  // Both ends resolve to the first location 5, so the set has a single node.
  EXPECT_EQ(node->next, nullptr);
  EXPECT_EQ(View(node->firstFlow->line->name), u"Red");  // the first line with id 1
}

TEST(MapLoader, Version100Frequencies) {
  auto frequencyOf = [](const char* version, const char* frequency) {
    MapFixture f(DabText({"<Mivo Version>", version, "<Name>", "M,x,y", "<Locations>", "0,S",
                          "1,0,0,A", "2,0,0,B", "</Locations>", "<Lines>", "1,0,0,0,0,L", "</Lines>",
                          "<Flows>", "V,S", std::string("1,1,,") + frequency + ",1,20,2", "</Flows>",
                          "<Images>", "m.kzm"}));
    // -1 marks a failed load.
    return f.Load() ? f.map().flowSet->firstNode->firstFlow->frequency : -1;
  };
  // For version 100, frequency 25 and 5 both read as 10 and 20 reads as 0; from version 101 the
  // written 25 is kept.
  EXPECT_EQ(frequencyOf("100", "25"), 10);
  EXPECT_EQ(frequencyOf("100", "5"), 10);
  EXPECT_EQ(frequencyOf("100", "20"), 0);
  EXPECT_EQ(frequencyOf("101", "25"), 25);
}

TEST(MapLoader, ImagesTagOnTheLastLine) {
  // The <Images> tag as the file's very last bytes, with no line end, still loads, giving an empty
  // file name.
  MapFixture last(DabText({"<Mivo Version>", "1", "<Name>", "M,x,y"}) + "<Images>");
  ASSERT_TRUE(last.Load()) << last.error();
  EXPECT_EQ(View(last.map().images->fileName), u"");
}

TEST(MapLoader, RecordsNeverPassTheReservedSpace) {
  // Dense lines of tiny records need more arena than the estimate gives per byte.
  std::string text = DabText({"<Mivo Version>", "1", "<Name>", "M,x,y", "<Images>", "m", "<Locations>", "0,S"});
  // 20000 records of seven bytes each; either the load reports too little memory or the arena
  // stays within its reservation.
  for (int i = 0; i < 20000; ++i) text += "1,1,1\r\n";
  text += "</Locations>\r\n";
  MapFixture f(text);
  bool loaded = f.Load();
  if (!loaded) {
    EXPECT_EQ(f.error(), "Database insufficient memory allocated");
  } else {
    EXPECT_LE(f.map().arena.used(), f.map().arena.reservedSize());
  }
}

// Each whole "&#0044;" in a name is a comma, wherever it stands; a cut-off one stays.
TEST(MapLoader, CommaEscapesInNames) {
  const struct {
    const char* written;
    const char16_t* name;
  } cases[] = {
      {"&#0044;", u","},
      {"&#0044;&#0044;x&#0044;", u",,x,"},
      {"a&&#0044;b", u"a&,b"},
      {"tail &#004", u"tail &#004"},
      {"&#0044&#0044;", u"&#0044,"},
      {"\xE9&#0044;\x80 long enough to widen in blocks&#0044;", u"\u00E9,\u20AC long enough to widen in blocks,"},
  };
  for (const auto& c : cases) {
    MapFixture f(DabText({"<Mivo Version>", "420", "<Name>", "M,x,y", "<Images>", "m.kzm",
                          "<Locations>", "0,S", std::string("1,0,0,") + c.written, "</Locations>"}));
    ASSERT_TRUE(f.Load()) << f.error();
    EXPECT_EQ(View(f.map().firstCategory->firstLocation->name), c.name) << c.written;
  }
}

// A zero byte ends a record where it stands, near the line's start or far in; the line
// still ends at its line end, so the next record is read as usual.
TEST(MapLoader, ZeroByteEndsTheRecordNotTheLine) {
  using namespace std::string_literals;
  // A zero after "North" ends that record, so "Park,skipped" is never read and the location has no
  // details; the second name holds its zero well past sixteen bytes.
  MapFixture f(DabText({"<Mivo Version>", "420", "<Name>", "M,x,y", "<Images>", "m.kzm",
                        "<Locations>", "0,S", "1,0,0,North\0Park,skipped"s,
                        "2,0,0,A name well past the first sixteen bytes\0,cut"s, "3,0,0,South",
                        "</Locations>"}));
  ASSERT_TRUE(f.Load()) << f.error();
  std::vector<std::u16string> names;
  for (const Location* l = f.map().firstCategory->firstLocation; l; l = l->next)
    names.emplace_back(l->name ? l->name : u"");
  EXPECT_EQ(names, (std::vector<std::u16string>{u"North", u"A name well past the first sixteen bytes",
                                                u"South"}));
  EXPECT_EQ(f.map().firstCategory->firstLocation->details, nullptr);
}

// The loader gives back the file's memory behind a list once it is read, unless a later
// read can come back to those lines: a list section begun before it and not yet closed,
// or a tag line among them. Enough lines to fill whole pages.
TEST(MapLoader, LinesGivenBackAreNeverReadAgain) {
  // Builds count location lines from id first, each with a long name plus the extra fields.
  auto locations = [](int first, int count, const char* extra) {
    std::string text;
    for (int id = first; id < first + count; ++id)
      text += std::to_string(id) + ",1,1,Station " + std::to_string(id) + " on a long road" + extra + "\r\n";
    return text;
  };
  const std::string head = DabText({"<Mivo Version>", "420", "<Name>", "M,x,y"});
  {
    // The related maps, read last, run on through the locations (all nine fields) and
    // stop at their closing tag.
    MapFixture f(head + DabText({"<Images>", "m.kzm", "<Related Maps>",
                                 "<Locations>,1,2,3,M,5,6,7,8", "0,S,0,0,0,0,0,0,0"}) +
                 locations(1, 400, ",d,0,0,0,0") + DabText({"</Locations>"}));
    // The error names the closing </Locations> line, so the related-map read reached all 400
    // location lines and failed only at the tag, which lacks the fields.
    EXPECT_FALSE(f.Load());
    EXPECT_EQ(f.error(), "Database Error - </Locations>");
  }
  {
    // The glue, read after the flows, runs on through the locations (eight fields, known
    // ids): its header line looks like its closing tag but is not one.
    std::string text = head + DabText({"<Images>", "m.kzm", "<Lines>", "0,0,0,0,0,Z", "1,0,0,0,0,L",
                                       "</Lines>", "<Directions>", "0,D", "</Directions>", "<Flows>",
                                       "</Gl,S", "</Flows>", "<Glue>", "</Glue>",
                                       "<Locations>,1,1,,0,0,0,2", "0,S,0,0,0,0,0,2"});
    // Each of the 600 lines serves both as a location record and as an eight-field glue record.
    for (int id = 0; id < 600; ++id) text += std::to_string(id) + ",1,1,,x,0,0,2\r\n";
    MapFixture f(text + DabText({"</Locations>"}));
    EXPECT_FALSE(f.Load());
    EXPECT_EQ(f.error(), "Database Error - </Locations>");
  }
  {
    // A location line that is also the picture's tag: the line after it names the picture.
    MapFixture f(head + DabText({"<Locations>", "0,S"}) + locations(1, 200, "") +
                 DabText({"<Images>,1,1", "999,1,1,after the tag"}) + locations(201, 200, "") +
                 DabText({"</Locations>"}));
    ASSERT_TRUE(f.Load()) << f.error();
    // The location line starting with "<Images>" also acts as the image tag, so the file name is
    // the next line even though 200 more locations follow it.
    EXPECT_EQ(View(f.map().images->fileName), u"999,1,1,after the tag");
  }
}

}  // namespace
