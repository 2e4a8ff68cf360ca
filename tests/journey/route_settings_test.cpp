// The route settings lists and the line pictures, worked out without a window.
#include "journey/route_settings.h"

#include <gtest/gtest.h>

#include "database/map.h"
#include "platform/wide_text.h"
#include "support/temp_dir.h"
#include "support/viewer_map.h"

namespace {

// A second variant over the other category, listed before the first once sorted.
const char kSundayVariant[] = "<Flows>\nSunday,Places\n12,1,1,50,20,30,21\n</Flows>\n";

// Each test gets a fresh temporary directory holding maps/town.dab with the Sunday variant added,
// loaded before the test body runs.
class RouteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteViewerMap(dir_, "maps", "town", "Town", kSundayVariant);
    map_ = std::make_unique<CMap>(dir_.File16("maps/town.dab").c_str());
    // LoadDatabase returns 1 on success; otherwise errorText says why.
    ASSERT_EQ(map_->LoadDatabase(nullptr), 1) << ToUtf8(map_->errorText);
  }

  TempDir dir_;
  std::unique_ptr<CMap> map_;
};

// The value is in tenths of a minute, and the text divides by ten and truncates, so 75 reads 7
// minutes; only 10 is singular. Values outside the six listed settings, such as 75 or 0, get index
// 2, the 10-minute entry.
TEST(TransferTimes, TextsAndIndexes) {
  const struct {
    int32_t tenths;
    const char* text;
    int index;
  } cases[] = {{10, "1 minute", 0},    {50, "5 minutes", 1},   {100, "10 minutes", 2},
               {150, "15 minutes", 3}, {200, "20 minutes", 4}, {300, "30 minutes", 5},
               {75, "7 minutes", 2},   {0, "0 minutes", 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(TransferTimeText(c.tenths)), c.text) << c.tenths;
    EXPECT_EQ(TransferIndexOf(c.tenths), c.index) << c.tenths;
  }
}

TEST_F(RouteSettingsTest, JourneyPointsAreTheVariantsNamedStopsSortedByName) {
  std::vector<std::string> names;
  for (const JourneyPoint& point : JourneyPoints(*map_)) {
    names.push_back(ToUtf8(point.name));
    // Each point's name is the name of its location.
    EXPECT_EQ(ToUtf8(point.location->name), names.back());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Central", "Harbour", "Lonely", "North Park, East"}));

  // Accented letters sort with their base letter, as in the lookup lists.
  names.clear();
  // Renaming one location shows that É sorts between C and H.
  const char16_t* lonely = u"\u00C9tang";  // Étang
  for (Location* l = map_->flowSet->category->firstLocation; l; l = l->next) {
    if (l->name != nullptr && ToUtf8(l->name) == "Lonely") l->name = lonely;
  }
  for (const JourneyPoint& point : JourneyPoints(*map_)) names.push_back(ToUtf8(point.name));
  EXPECT_EQ(names,
            (std::vector<std::string>{"Central", "\u00C9tang", "Harbour", "North Park, East"}));

  // With no flow set there are no points; the variant is put back so the map is left as it was
  // loaded.
  FlowSet* variant = map_->flowSet;
  map_->flowSet = nullptr;
  EXPECT_TRUE(JourneyPoints(*map_).empty());
  map_->flowSet = variant;
}

TEST_F(RouteSettingsTest, VariantNamesSortedAndEmptyWhenTheFileIsGone) {
  std::vector<std::string> names;
  for (const std::u16string& name : VariantNames(*map_)) names.push_back(ToUtf8(name));
  EXPECT_EQ(names, (std::vector<std::string>{"Sunday", "Weekday"}));

  // Variant names are read from the file, so once the file is deleted the list is empty and
  // errorText reports the failed open.
  std::remove(dir_.File("maps/town.dab").c_str());
  EXPECT_TRUE(VariantNames(*map_).empty());
  EXPECT_EQ(ToUtf8(map_->errorText), "Failed to open the database");
}

TEST_F(RouteSettingsTest, CountAndLinesByName) {
  // The lines not avoided, over all lines.
  EXPECT_EQ(ToUtf8(ServicesCountText(*map_)), "2/2");
  std::vector<std::string> names;
  for (const Line* line : LinesByName(*map_)) names.push_back(ToUtf8(line->name));
  EXPECT_EQ(names, (std::vector<std::string>{"Blue Line", "Red Line"}));
  map_->firstLine->avoided = 1;
  EXPECT_EQ(ToUtf8(ServicesCountText(*map_)), "1/2");
  map_->firstLine->next->avoided = 1;
  EXPECT_EQ(ToUtf8(ServicesCountText(*map_)), "0/2");
}

TEST(LinePicture, SolidBandOrTwoStrips) {
  const uint32_t kWhite = 0xFFFFFF, kColour = 0x123456;
  // Rows of the colour, for a picture `s` high.
  const struct {
    int s, style;
    std::vector<int> coloured;
  } cases[] = {
      {16, 0, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {16, 2, {3, 4, 5, 10, 11, 12}},
      {24, 2, {4, 5, 6, 7, 16, 17, 18, 19}},
      {8, 0, {2, 3, 4, 5}},  // the band is at least 2 rows from the edge
      {8, 2, {2, 3, 4, 5}},  // too small for a white core
  };
  // At s 16, style 0 is one band over rows 3 to 12, and style 2 is two strips over rows 3 to 5 and
  // 10 to 12 with white between. At s 8 both styles give rows 2 to 5.
  for (const auto& c : cases) {
    // Red, green and blue of 0x12, 0x34 and 0x56 must come back as the packed pixel 0x123456.
    const Line line{1, 0x12, 0x34, 0x56, c.style, u"L", nullptr, 0};
    const std::vector<uint32_t> pixels = LinePicture(line, c.s);
    const int w = LinePictureWidth(c.s);
    // A picture is one and a half times as wide as it is high, for example 24 wide at s 16.
    ASSERT_EQ(w, 3 * c.s / 2);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(w * c.s));
    std::vector<int> coloured;
    for (int y = 0; y < c.s; ++y) {
      const uint32_t first = pixels[static_cast<size_t>(y * w)];
      // Every row is a single colour, so the row's first pixel stands for the whole row.
      for (int x = 0; x < w; ++x) ASSERT_EQ(pixels[static_cast<size_t>(y * w + x)], first);
      if (first == kColour)
        coloured.push_back(y);
      else
        EXPECT_EQ(first, kWhite) << "s " << c.s << " row " << y;
    }
    EXPECT_EQ(coloured, c.coloured) << "s " << c.s << " style " << c.style;
  }
}

}  // namespace
