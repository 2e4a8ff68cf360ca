#include "database/forgiving_search.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "database/map_records.h"
#include "platform/wide_text.h"

namespace {

// Station names as the New York map writes them, and a few with accents.
const char* const kNames[] = {
    "Times Sq-42 St", "42 St-Port Authority Bus Terminal", "Grand Central-42 St",
    "34 St-Herald Sq", "Jackson Hts-Roosevelt Av", "Crown Hts-Utica Av", "Court Sq",
    "Square Garden", "Bowling Green", "Canal St", "Canal", "São Paulo", "Zürich HB",
    "Bedford Av", "Bedford Park Blvd", "Park Pl", "Hoyt-Schermerhorn Sts", "Kings Plaza",
    "Coney Island-Stillwell Av",
};

class ForgivingSearchTest : public ::testing::Test {
 protected:
  ForgivingSearchTest() {
    int id = 1;
    for (const char* name : kNames) {
      texts_.push_back(FromUtf8(name));
      places_.push_back(Location{id++, 0, texts_.back().c_str(), nullptr, 0, 0, nullptr});
    }
    for (Location& place : places_) pointers_.push_back(&place);
  }
  std::vector<std::string> Search(const char* text) {
    std::vector<std::string> names;
    for (Location* l : ForgivingSearch(pointers_, FromUtf8(text), 100)) names.push_back(ToUtf8(l->name));
    return names;
  }

  std::deque<std::u16string> texts_;
  std::deque<Location> places_;
  std::vector<Location*> pointers_;
};

TEST_F(ForgivingSearchTest, FirstResults) {
  struct Case {
    const char* query;
    const char* first;  // "" = nothing found
  };
  const Case kCases[] = {
      {"times sq 42", "Times Sq-42 St"},             // spaces and punctuation
      {"TIMES SQUARE 42ND STREET", "Times Sq-42 St"},  // a number's suffix
      {"42nd st", "42 St-Port Authority Bus Terminal"},
      {"times square 42 street", "Times Sq-42 St"},  // full words for short forms
      {"Jackson Heights", "Jackson Hts-Roosevelt Av"},
      {"roosevelt avenue", "Jackson Hts-Roosevelt Av"},
      {"grand centrl", "Grand Central-42 St"},       // a letter missing
      {"bowlnig green", "Bowling Green"},            // two letters swapped
      {"bowxing", "Bowling Green"},                  // a letter wrong
      {"herald sqq", "34 St-Herald Sq"},             // a letter extra
      {"canal", "Canal"},                            // exact before prefix
      {"canal st", "Canal St"},
      {"sao paulo", "São Paulo"},                    // accents
      {"zurich", "Zürich HB"},
      {"square", "Square Garden"},                   // prefix before word start
      {"park", "Park Pl"},                           // prefix before inside
      {"bedford", "Bedford Av"},                     // equal ranks keep the list order
      {"kings pl", "Kings Plaza"},                   // a last word still being typed,
      {"coney island st", "Coney Island-Stillwell Av"},  // not yet its short form's word
      {"park pl", "Park Pl"},                        // while the short form still counts
      {"xq", ""},                                    // too short to forgive
      {"---", ""},
      {"", ""},
  };
  for (const Case& c : kCases) {
    const std::vector<std::string> found = Search(c.query);
    EXPECT_EQ(found.empty() ? "" : found.front(), c.first) << c.query;
  }
}

TEST_F(ForgivingSearchTest, RanksExactPrefixWordStartInsideThenSlips) {
  EXPECT_EQ(Search("canal"), (std::vector<std::string>{"Canal", "Canal St"}));
  // "42": prefix, then word starts in list order; none inside another word.
  EXPECT_EQ(Search("42 st"), (std::vector<std::string>{"42 St-Port Authority Bus Terminal",
                                                      "Times Sq-42 St", "Grand Central-42 St"}));
  // Not "4 St" inside "34 St" with a slip: slips count from word starts only.
  EXPECT_EQ(Search("court sq"), (std::vector<std::string>{"Court Sq"}));
  EXPECT_EQ(Search("park"), (std::vector<std::string>{"Park Pl", "Bedford Park Blvd"}));
}

TEST(SearchKey, FoldsAndExpands) {
  std::vector<size_t> starts;
  EXPECT_EQ(ToUtf8(SearchKey(u"Times Sq-42 St", &starts)), "timessquare42street");
  EXPECT_EQ(starts, (std::vector<size_t>{0, 5, 11, 13}));
  EXPECT_EQ(ToUtf8(SearchKey(u"ÉCOLE  Militaire!")), "ecolemilitaire");
  EXPECT_EQ(ToUtf8(SearchKey(u"8 Av")), "8avenue");
  EXPECT_EQ(ToUtf8(SearchKey(u"Avenue")), "avenue");
  EXPECT_EQ(ToUtf8(SearchKey(u"W 4 St-1st Av")), "w4street1avenue");
}

}  // namespace
