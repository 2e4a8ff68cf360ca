// The information pane's page, word for word, for the kinds of selection.
#include "viewer/location_info.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "database/map.h"
#include "support/comma_locale.h"
#include "support/map_fixture.h"
#include "support/temp_dir.h"
#include "support/viewer_map.h"
#include "viewer/html_page_texts.h"
#include "viewer/html_text_pane.h"
#include "viewer/view_flags.h"

namespace {

// Each test gets a fresh map written into a temporary directory, so a test that changes the map,
// such as dropping its calibration, leaves the others untouched.
class LocationInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteViewerMap(dir_, "maps", "town", "Town");
    map_ = std::make_unique<CMap>(dir_.File16("maps/town.dab").c_str());
    // The helpers below dereference map_, so a failed load ends the test here and prints the
    // loader's error text.
    ASSERT_EQ(map_->LoadDatabase(nullptr), 1) << ToUtf8(map_->errorText);
  }

  Location* Named(const char* name) { return LocationNamed(*map_, name); }

  // The page between the frame's opening and closing pieces.
  std::string Body(const Location* selected, uint32_t flags = 0) {
    HtmlTextPane pane;
    ShowLocationInfo(map_.get(), selected, flags, &pane);
    EXPECT_TRUE(pane.complete());
    std::string text = ToUtf8(pane.Text());
    // The pane must be closed off, and its text must start with the style, body and font pieces
    // and end with the end piece; only what lies between is returned, so expected strings hold
    // just the content.
    const std::string open = ToUtf8(kPageStyle) + ToUtf8(kPageBody) + ToUtf8(kPageFont);
    const std::string close = ToUtf8(kPageEnd);
    EXPECT_EQ(text.rfind(open, 0), 0u) << text;
    // Reports a text too short to hold both pieces before the slicing below subtracts their sizes
    // from it.
    EXPECT_GE(text.size(), open.size() + close.size());
    EXPECT_EQ(text.substr(text.size() - close.size()), close);
    return text.substr(open.size(), text.size() - open.size() - close.size());
  }

  // Builds the GPS suffix expected for a location without stored co-ordinates: the picture
  // position converted through the map's calibration, starred and printed with six decimals.
  std::string Computed(const Location* location) {
    double latitude = 0, longitude = 0;
    EXPECT_EQ(map_->PictureToGeo(location->x(), location->y(), &latitude, &longitude), 1);
    char text[80];
    std::snprintf(text, sizeof text, " * %f,%f", latitude, longitude);
    return text;
  }

  TempDir dir_;
  std::unique_ptr<CMap> map_;
};

// Expected swatch for one line: two filled squares in the line's colour in a fixed-width face,
// then the line's name.
const char kSwatchRed[] = "<font face=\"courier new\" color=#FF0000>\u25A0\u25A0</font> Red Line";
const char kSwatchBlue[] = "<font face=\"courier new\" color=#0000FF>\u25A0\u25A0</font> Blue Line";
const char kGps[] = "<br><font color=red>GPS: </font>";

// With nothing selected the page is only the grey resize hint, with no name or GPS line.
TEST_F(LocationInfoTest, NothingSelectedShowsTheHint) {
  EXPECT_EQ(Body(nullptr),
            "<font color=#B0B0B0><center>Drag here to resize</center></font>");
}

TEST_F(LocationInfoTest, StopsListTheirLinesAndNeverANearestStop) {
  const Location* central = Named("Central");
  EXPECT_EQ(Body(central), std::string("<b><font color=blue>Central</font></b>") +
                               "<br><font color=red>Connections: </font>" + kSwatchRed + kGps +
                               Computed(central));

  // Two lines in order of their first flow, with the escaped separator; the stored
  // co-ordinates show without the star.
  EXPECT_EQ(Body(Named("North Park, East")),
            std::string("<b><font color=blue>North Park, East</font></b>") +
                "<br><font color=red>Connections: </font>" + kSwatchRed + "&#0044; " +
                kSwatchBlue + kGps + Computed(Named("North Park, East")));

  // Harbour has no lines and stored co-ordinates, so the connections read None, its bold detail
  // follows, and the GPS line carries the stored numbers without a star.
  const std::string harbour = Body(Named("Harbour"));
  EXPECT_EQ(harbour, std::string("<b><font color=blue>Harbour</font></b>") +
                         "<br><font color=red>Connections: </font>None" +
                         "<br><b>Ferry</b>&#0044; pier" + kGps + " 51.500000,-0.120000");
}

TEST_F(LocationInfoTest, PlacesShowTheNearestStopWithItsDistance) {
  const Location* museum = Named("Museum");
  const std::string body = Body(museum);
  double latitude = 0, longitude = 0, distance = 0;
  map_->PictureToGeo(museum->x(), museum->y(), &latitude, &longitude);
  // The distance is taken from the map's own nearest-stop search, so only the formatting is
  // checked: whole metres, then miles at the factor for one metre, e.g. 1000 gives " (1000m /
  // 0.62miles)".
  ASSERT_EQ(map_->NearestStopToCoordinates(latitude, longitude, &distance), Named("Harbour"));
  char line[120];
  std::snprintf(line, sizeof line, " (%.0fm / %.2fmiles)", distance,
                distance * 0.0006213711922373339);
  EXPECT_EQ(body, std::string("<b><font color=blue>Museum</font></b>") +
                      "<br><font color=red>Nearest Stop: </font>Harbour" + line +
                      "<br>Old things" + kGps + Computed(museum));
}

TEST_F(LocationInfoTest, PlaceOnAMapWithoutCalibrationShowsOnlyItsName) {
  // Without calibration areas the picture position cannot be converted, so neither a nearest stop
  // nor a GPS line appears after the name.
  map_->firstGpsArea = nullptr;
  EXPECT_EQ(Body(Named("Park")), "<b><font color=blue>Park</font></b>");
}

TEST_F(LocationInfoTest, NothingIsWrittenWithoutAMap) {
  HtmlTextPane pane;
  // With no map nothing is written at all, not even the frame pieces, and the pane is left
  // incomplete.
  ShowLocationInfo(nullptr, nullptr, 0, &pane);
  EXPECT_TRUE(pane.pieces().empty());
  EXPECT_FALSE(pane.complete());
}

TEST_F(LocationInfoTest, NumbersKeepTheirPointUnderALocaleWithADecimalComma) {
  // Pages are captured under the default locale first and compared with pages made once the
  // decimal-comma locale is set; the test is skipped where that locale is unavailable.
  const std::string museum = Body(Named("Museum"));
  const std::string harbour = Body(Named("Harbour"));
  CommaLocale comma;
  SKIP_WITHOUT_COMMA_LOCALE(comma);
  EXPECT_EQ(Body(Named("Museum")), museum);
  EXPECT_EQ(Body(Named("Harbour")), harbour);
  // The stored co-ordinates still print with points, so the only comma is the separator between
  // them.
  EXPECT_NE(harbour.find(" 51.500000,-0.120000"), std::string::npos);
}

}  // namespace
