// What the lookup screens list and find, the details page under their lists, and
// typed co-ordinates.
#include "viewer/lookup_lists.h"

#include <gtest/gtest.h>

#include "database/map.h"
#include "platform/wide_text.h"
#include "support/lookup_map.h"
#include "support/map_fixture.h"
#include "support/temp_dir.h"
#include "support/viewer_map.h"
#include "viewer/html_page_texts.h"
#include "viewer/html_text_pane.h"
#include "viewer/lookup_details.h"
#include "viewer/typed_coordinates.h"

namespace {

// The map carries the lookup sections plus 120 kiosk places, enough for a search to run past its
// limit.
class LookupListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteViewerMap(dir_, "maps", "town", "Town", kLookupSections + KioskSections(120));
    map_ = std::make_unique<CMap>(dir_.File16("maps/town.dab").c_str());
    ASSERT_EQ(map_->LoadDatabase(nullptr), 1) << ToUtf8(map_->errorText);
  }

  Location* Named(const char* name) { return LocationNamed(*map_, name); }

  // Takes the list by value and sorts it by name first, so expected lists do not depend on the
  // order a lookup returned.
  static std::vector<std::string> Names(std::vector<Location*> locations) {
    SortByName(locations);
    std::vector<std::string> names;
    for (const Location* l : locations) names.push_back(ToUtf8(l->name));
    return names;
  }

  // The page between the frame's opening and closing pieces.
  std::string Details(const char* name, bool withCategory) {
    HtmlTextPane pane;
    WriteLookupDetails(*map_, *Named(name), withCategory, pane);
    EXPECT_TRUE(pane.complete());
    const std::string text = ToUtf8(pane.Text());
    const std::string open = ToUtf8(kPageStyle) + ToUtf8(kPageBody) + ToUtf8(kPageFont);
    const std::string close = ToUtf8(kPageEnd);
    EXPECT_EQ(text.rfind(open, 0), 0u) << text;
    return text.substr(open.size(), text.size() - open.size() - close.size());
  }

  TempDir dir_;
  std::unique_ptr<CMap> map_;
};

TEST_F(LookupListsTest, CategoriesAreListedOnceAndSharedNamesListEveryPlace) {
  std::vector<std::string> categories;
  for (const char16_t* name : CategoryNames(*map_)) categories.push_back(ToUtf8(name));
  // Map order, "Places" once, the never-listed kind left out.
  EXPECT_EQ(categories, (std::vector<std::string>{"Stations", "Places", "Bends", "Kiosks"}));

  // Both "Places" categories; the place without a name is skipped.
  EXPECT_EQ(Names(LocationsOfCategoriesNamed(*map_, u"Places")),
            (std::vector<std::string>{"Museum", "Park", "Zoo"}));
  EXPECT_EQ(Names(LocationsOfCategoriesNamed(*map_, u"Stations")),
            (std::vector<std::string>{"Central", "Harbour", "Lonely", "North Park, East"}));
  EXPECT_TRUE(LocationsOfCategoriesNamed(*map_, u"Hidden").empty());
  // Category names must match exactly, case included.
  EXPECT_TRUE(LocationsOfCategoriesNamed(*map_, u"places").empty());  // exact names only
}

TEST_F(LookupListsTest, SearchFindsNamesContainingTheTextInAnyCase) {
  // Search is by substring of the name, ignoring case; a text that only looks like co-ordinates
  // matches no name, and "parks" is longer than any match.
  const struct {
    const char16_t* text;
    std::vector<std::string> names;
  } cases[] = {
      {u"park", {"North Park, East", "Park"}},  // not "Hidden Park": never listed
      {u"PARK", {"North Park, East", "Park"}},
      {u"rk, e", {"North Park, East"}},
      {u"o", {"Harbour", "Lonely", "North Park, East", "Zoo"}},
      {u"Kiosk 11",
       {"Kiosk 110", "Kiosk 111", "Kiosk 112", "Kiosk 113", "Kiosk 114", "Kiosk 115", "Kiosk 116",
        "Kiosk 117", "Kiosk 118", "Kiosk 119"}},
      {u"0,-0.12", {}},
      {u"parks", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names = Names(SearchLocations(*map_, c.text));
    // Unless the text itself starts with "Kiosk", kiosk names are dropped before comparing, since
    // a text such as "o" also matches every "Kiosk" name.
    std::erase_if(names, [&](const std::string& n) {  // the kiosks only where asked for
      return n.rfind("Kiosk", 0) == 0 && ToUtf8(c.text).rfind("Kiosk", 0) != 0;
    });
    EXPECT_EQ(names, c.names) << ToUtf8(c.text);
  }
}

TEST_F(LookupListsTest, SearchStopsAtTheLimitInMapOrder) {
  // 8 named places before the kiosks, 120 kiosks: an empty text matches all of them.
  const std::vector<Location*> all = SearchLocations(*map_, u"");
  // Results follow map order and stop at the default limit: eight named places first, then kiosks
  // 000 to 091, the last one kept.
  ASSERT_EQ(all.size(), static_cast<size_t>(kSearchLimit));
  EXPECT_EQ(ToUtf8(all.front()->name), "Central");
  EXPECT_EQ(ToUtf8(all.back()->name), "Kiosk 091");
  EXPECT_EQ(SearchLocations(*map_, u"kiosk", 100).size(), 100u);
  // A given limit replaces the default: "kiosk 0" matches exactly kiosks 000 to 099, so 100
  // results come back even with room for 1000, while "kiosk" alone reaches all 120.
  EXPECT_EQ(SearchLocations(*map_, u"kiosk 0", 1000).size(), 100u);
  EXPECT_EQ(SearchLocations(*map_, u"kiosk", 1000).size(), 120u);
}

// Pairs cover ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic, including U+0178, whose small
// form U+00FF lies in another block; small letters must fold to themselves.
TEST(LookupTextTest, FoldingMatchesCapitalsAndSmallLettersAcrossScripts) {
  const struct {
    char16_t capital, small;
  } pairs[] = {{u'A', u'a'},           {u'Z', u'z'},           {u'\u00C4', u'\u00E4'},
               {u'\u00DE', u'\u00FE'}, {u'\u0100', u'\u0101'}, {u'\u0141', u'\u0142'},
               {u'\u017D', u'\u017E'}, {u'\u0178', u'\u00FF'}, {u'\u0391', u'\u03B1'},
               {u'\u0410', u'\u0430'}, {u'\u0401', u'\u0451'}};
  for (const auto& p : pairs) {
    EXPECT_EQ(FoldCase(p.capital), p.small) << int(p.capital);
    EXPECT_EQ(FoldCase(p.small), p.small) << int(p.small);
  }
  // Not letters with a case: unchanged.
  for (char16_t c : {u'0', u'_', u'\u00D7', u'\u00DF', u'\u3042'}) EXPECT_EQ(FoldCase(c), c);
}

TEST(LookupTextTest, ListsSortWithoutRegardToCaseAndSelectByPrefix) {
  std::vector<std::u16string> texts = {u"beta", u"Alpha", u"alpha", u"Gamma", u"al"};
  // Order ignores case, a prefix sorts before its longer text ("al" before "Alpha"), and texts
  // equal apart from case put the capital first.
  std::sort(texts.begin(), texts.end(), ListsBefore);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"al", u"Alpha", u"alpha", u"beta", u"Gamma"}));
  // Accents fold to their letter; texts equal that way keep a fixed order.
  texts = {u"Yard", u"Z\u00FCrich",         u"\u00C9cole", u"ecole",       u"Ecole",
           u"zoo",  u"\u0141\u00F3d\u017A", u"Lyon",       u"banana stand"};
  // Accented letters sort as their base letter, so Łódź falls before Lyon and Zürich after zoo;
  // among Ecole forms the plain capital, the small and then the accented one follow in turn.
  std::sort(texts.begin(), texts.end(), ListsBefore);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"banana stand", u"Ecole", u"ecole", u"\u00C9cole",
                                                u"\u0141\u00F3d\u017A", u"Lyon", u"Yard", u"zoo",
                                                u"Z\u00FCrich"}));

  const std::vector<std::u16string_view> items = {u"Central", u"Harbour", u"Harbour West"};
  // Gives the index of the first item starting with the text, ignoring case, or -1; an empty text
  // matches the first item but nothing in an empty list.
  EXPECT_EQ(FirstStartingWith(items, u"harb"), 1);
  EXPECT_EQ(FirstStartingWith(items, u"Harbour West"), 2);
  EXPECT_EQ(FirstStartingWith(items, u""), 0);
  EXPECT_EQ(FirstStartingWith(items, u"Harbours"), -1);
  EXPECT_EQ(FirstStartingWith({}, u""), -1);
}

// Two numbers joined directly by a comma, with anything after them ignored; a zero in either makes
// the text not count as typed co-ordinates.
TEST(LookupTextTest, TypedCoordinatesNeedTwoNonZeroNumbers) {
  const struct {
    const char16_t* text;
    bool typed;
    float latitude, longitude;
  } cases[] = {
      {u"51.5,-0.12", true, 51.5f, -0.12f},
      {u"  51.5,  -0.12 north", true, 51.5f, -0.12f},
      {u"+40.75,-73.99", true, 40.75f, -73.99f},
      {u"-33.9,1.5e2", true, -33.9f, 150.0f},
      {u"0,-0.12", false, 0, -0.12f},
      {u"51.5", false, 51.5f, 0},
      {u"51.5 ,-0.12", false, 51.5f, 0},  // nothing may come between number and comma
      {u"51,5", true, 51, 5},
      {u"Park", false, 0, 0},
      {u"", false, 0, 0},
      {u"1e99,2", false, 0, 0},  // too large for the numbers kept
  };
  for (const auto& c : cases) {
    // Starting both outputs at 7 shows every case overwrites them, with 0 for a number not read,
    // as the "51.5", "Park" and overflowing rows show.
    float latitude = 7, longitude = 7;
    EXPECT_EQ(ParseTypedCoordinates(c.text, &latitude, &longitude), c.typed) << ToUtf8(c.text);
    EXPECT_FLOAT_EQ(latitude, c.latitude) << ToUtf8(c.text);
    EXPECT_FLOAT_EQ(longitude, c.longitude) << ToUtf8(c.text);
  }
}

TEST_F(LookupListsTest, DetailsShowTheCategoryOnRequestTheLinesOfStopsAndTheDetails) {
  const std::string red = "<font face=\"courier new\" color=#FF0000>\u25A0\u25A0</font> Red Line";
  const std::string blue = "<font face=\"courier new\" color=#0000FF>\u25A0\u25A0</font> Blue Line";
  // A stop's connections end with an upper-case <BR>; with the category asked for, its line comes
  // first, as Harbour's case below shows.
  EXPECT_EQ(Details("North Park, East", false),
            "<font color=red>Connections: </font>" + red + "&#0044; " + blue + "<BR>");
  EXPECT_EQ(Details("Harbour", true),
            "<font color=red>Category: </font>Stations<br><font color=red>Connections: </font>"
            "None<BR><b>Ferry</b>&#0044; pier");
  // A stop no flow leaves; a place that is not a stop.
  EXPECT_EQ(Details("Lonely", false), "<font color=red>Connections: </font>None<BR>");
  EXPECT_EQ(Details("Zoo", true), "<font color=red>Category: </font>Places<br>Animals");
  // Park is not a stop, has no details and its category is not asked for, so its page is empty.
  EXPECT_EQ(Details("Park", false), "");
}

}  // namespace
