/*
 * Tests the map loading sequence end to end. Each test writes small map databases and indexed
 * pictures into a temporary folder, adds each one to a catalogue as a CMap, and then calls
 * OpenMap, UnloadMap, LoadImages, ReleaseImages, UnloadOneMap, ReattachViews and CloseAllMaps
 * through a MapLoading that uses a fake window and a recording UI. Settings go to an in-memory
 * store, so a test can write saved view values, variant names and browse choices before a call and
 * read them back afterwards. A commit limit on virtual memory makes memory run short, and TearDown
 * sets it back to 0 after every test.
 */
#include "database/map_loading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "database/map_queries.h"
#include "mapview/image.h"
#include "mapview/picture_writer.h"
#include "platform/file_io.h"
#include "platform/registry_value.h"
#include "platform/virtual_memory.h"
#include "support/map_fixture.h"
#include "support/memory_settings_store.h"
#include "support/recording_ui_services.h"

namespace {

// Reports a client size that tests can change through width_ and height_, and draws nothing in
// Present, so views can be sized and reattached without a real window.
class FakeMapWindow : public MapWindow {
 public:
  void GetClientSize(int32_t* width, int32_t* height) const override {
    *width = width_;
    *height = height_;
  }
  void Present(const OffscreenBuffer&, int32_t, int32_t) override {}
  // The first-open test's zoom and centre arithmetic depends on this default 160 x 120 size.
  int32_t width_ = 160, height_ = 120;
};

// Builds a picture in which pixel i uses colour index i % 3, so the three palette entries cover
// every index. It encodes the picture with EncodePicture, and a failed encode fails the current
// test through EXPECT_TRUE.
std::string Picture(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 3);
  const uint32_t colours[] = {0xFFFFFF, 0xFF0000, 0x0000FF};
  std::string bytes;
  EXPECT_TRUE(
      EncodePicture(IndexedPixels{pixels.data(), width, width, height}, colours, 3, &bytes));
  return bytes;
}

// With its defaults, AddMap({}) builds the Metro map at metro/metro.DAB with a 400 x 300 picture.
struct MapSetup {
  std::string name = "Metro";
  std::string file = "metro/metro.DAB";
  int pictureWidth = 400, pictureHeight = 300;
  bool writePicture = true;
  std::string overview;  // "<Overview Image>" file name, when not empty
  // Adds filler stations with ids from 100 upwards to the first Locations block, which makes the
  // database large enough for the memory-limit tests to push past the commit ceiling.
  int extraLocations = 0;
};

MapSetup MapOf(const std::string& name, const std::string& file, int extraLocations = 0) {
  MapSetup setup;
  setup.name = name;
  setup.file = file;
  setup.extraLocations = extraLocations;
  return setup;
}

class MapLoadingTest : public ::testing::Test {
 protected:
  void TearDown() override { SetCommitLimit(0); }

  // Writes the database (two variants over two categories) and its picture, and puts
  // a CMap for it into the next catalogue slot.
  CMap* AddMap(const MapSetup& setup) {
    std::vector<std::string> lines = {"<Mivo Version>",
                                      "420",
                                      "<Name>",
                                      setup.name + ",x,y",
                                      "<Locations>",
                                      "0,Stations,0,200,0,0,0",
                                      "1,120,140,Central",
                                      "2,180,140,North",
                                      "3,240,140,Harbour"};
    // These lines go in before the first closing Locations tag, so the extra stops belong to
    // Stations.
    for (int i = 0; i < setup.extraLocations; ++i)
      lines.push_back(std::to_string(100 + i) + ",10,10,Extra stop number " + std::to_string(i));
    lines.insert(lines.end(),
                 {"</Locations>", "<Locations>", "0,Night Stops,0,200,0,0,0", "1,10,10,Central",
                  "</Locations>", "<Lines>", "3,255,0,0,0,Red", "12,0,0,255,0,Blue", "</Lines>",
                  "<Flows>", "Weekday,Stations", "10,3,,50,1,20,2,30,3", "</Flows>", "<Flows>",
                  "Night,Night Stops", "10,12,,50,1,20,1", "</Flows>", "<Images>", "pic.kzm"});
    if (!setup.overview.empty())
      lines.insert(lines.end(), {"<Overview Image>", setup.overview + ",0,0,40,30"});
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    std::string path = dir_.Write(setup.file, text);
    // The folder keeps its trailing slash, so the picture lands beside the database. Cutting off
    // dir_.path() plus the separator turns it back into a relative path for dir_.Write, for
    // example ".../metro/metro.DAB" gives "metro/pic.kzm".
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (setup.writePicture)
      dir_.Write(folder.substr(dir_.path().size() + 1) + "pic.kzm",
                 Picture(setup.pictureWidth, setup.pictureHeight));
    // CountMaps gives the number of maps added so far, so successive AddMap calls fill slots 0, 1,
    // 2 in order.
    int slot = CountMaps(catalogue_);
    catalogue_[slot] = std::make_unique<CMap>(FromUtf8(path).c_str());
    return catalogue_[slot].get();
  }
  std::string Folder(const CMap* map) { return ToUtf8(map->mapFolder); }
  static std::string Error(const CMap* map) { return ToUtf8(map->errorText); }
  // A map counts as open only when the database is loaded, the images are loaded and a view
  // exists.
  static bool IsOpen(const CMap* map) { return map->loaded && map->imagesLoaded && map->view; }

  TempDir dir_;
  MemorySettingsStore store_;
  // scope_ sends settings reads and writes to store_. It is declared after store_ because members
  // are built in declaration order.
  ScopedSettingsStore scope_{&store_};
  RecordingUiServices ui_;
  FakeMapWindow window_;
  MapCatalogue catalogue_;
  // loading_ takes the addresses of catalogue_, window_ and ui_, so it must be declared after all
  // three.
  MapLoading loading_{&catalogue_, &window_, &ui_};
};

TEST_F(MapLoadingTest, FirstOpenShowsTheNetworkWhereItsNamesAreReadable) {
  // The stations are named from 200 %; at 200 % the 160 x 120 window shows 80 x 60
  // picture pixels, enough for Central and North (60 apart) together, not for Harbour.
  CMap* map = AddMap({});
  ASSERT_EQ(OpenMap(loading_, map, nullptr), 1) << Error(map);
  ASSERT_TRUE(IsOpen(map));
  EXPECT_EQ(map->view->GetZoomPercent(), 200);
  EXPECT_EQ(map->viewZoom, 200);
  // The centre x of 150 is midway between Central (120) and North (180), and y 140 is the
  // stations' shared row.
  EXPECT_EQ(map->view->GetViewCentre().x, 150);
  EXPECT_EQ(map->view->GetViewCentre().y, 140);
  EXPECT_EQ(map->viewX, 150);
  EXPECT_EQ(map->viewY, 140);
  // With nothing saved, the transfer time is 100, there is no start location, and the first
  // variant in the file is chosen.
  EXPECT_EQ(map->transferTime, 100);
  EXPECT_EQ(map->startLocation, nullptr);
  EXPECT_EQ(ToUtf8(map->flowSet->name), "Weekday");
  EXPECT_TRUE(ui_.messages.empty());
}

// A saved X and Y of 0 and 0 is treated as having no saved position: the view is centred on the
// 400 x 300 picture at (200,150), while the saved zoom of 50 is still used.
TEST_F(MapLoadingTest, SavedViewOfZeroAndZeroIsCentredToo) {
  CMap* map = AddMap({});
  WriteDwordValue(u"Metro View X", 0);
  WriteDwordValue(u"Metro View Y", 0);
  WriteDwordValue(u"Metro View Zoom", 50);
  ASSERT_EQ(OpenMap(loading_, map, nullptr), 1);
  EXPECT_EQ(map->view->GetZoomPercent(), 50);
  EXPECT_EQ(map->view->GetViewCentre().x, 200);
  EXPECT_EQ(map->view->GetViewCentre().y, 150);
}

// The second open succeeds even though the map's folder is deleted, reads no setting and keeps the
// same view object, which shows that it returns early for a map that is already open.
TEST_F(MapLoadingTest, OpeningAnOpenMapReadsNothing) {
  CMap* map = AddMap({});
  ASSERT_EQ(OpenMap(loading_, map, nullptr), 1);
  std::filesystem::remove_all(Folder(map));
  int reads = store_.reads;
  CImage* view = map->view.get();
  EXPECT_EQ(OpenMap(loading_, map, nullptr), 1);
  EXPECT_EQ(store_.reads, reads);
  EXPECT_EQ(map->view.get(), view);
}

TEST_F(MapLoadingTest, JourneyAndViewComeBackAfterUnloadAndReload) {
  CMap* map = AddMap({});
  ASSERT_EQ(OpenMap(loading_, map, nullptr), 1);
  Location* stations = map->flowSet->category->firstLocation;
  map->startLocation = FindLocationByName(u"Central", stations);
  map->endLocation = FindLocationByName(u"Harbour", stations);
  // The second line in file order is the one with id 12.
  map->firstLine->next->avoided = 1;  // id 12
  map->transferTime = 30;
  // What the caller does before leaving a map: keep the view in the saved values.
  MapPoint point{300, 100};
  map->view->SetZoomAtMost(200);
  map->view->PositionView(&point, nullptr);
  map->viewX = map->view->GetViewCentre().x;
  map->viewY = map->view->GetViewCentre().y;
  map->viewZoom = map->view->GetZoomPercent();
  UnloadMap(map);
  EXPECT_FALSE(map->loaded);
  EXPECT_FALSE(map->imagesLoaded);
  EXPECT_EQ(map->view, nullptr);
  EXPECT_EQ(map->startLocation, nullptr);

  // These in-memory values are overwritten, so the journey, transfer time and view checked after
  // the reopen cannot be left over from before the unload.
  map->viewX = map->viewY = 0, map->viewZoom = 100, map->transferTime = 100;
  ASSERT_EQ(OpenMap(loading_, map, nullptr), 1) << Error(map);
  EXPECT_EQ(ToUtf8(map->startLocation->name), "Central");
  EXPECT_EQ(ToUtf8(map->endLocation->name), "Harbour");
  EXPECT_EQ(map->firstLine->avoided, 0);
  EXPECT_EQ(map->firstLine->next->avoided, 1);
  EXPECT_EQ(map->transferTime, 30);
  EXPECT_EQ(map->view->GetZoomPercent(), 200);
  EXPECT_EQ(map->view->GetViewCentre().x, 300);
  EXPECT_EQ(map->view->GetViewCentre().y, 100);
}

// A variant passed to OpenMap overrides the saved Weekday name and is stored, so the next open
// with nullptr picks Night again.
TEST_F(MapLoadingTest, GivenVariantWinsAndIsRememberedForTheNextOpen) {
  CMap* map = AddMap({});
  WriteTextValue(u"Metro Flows Name", u"Weekday");
  ASSERT_EQ(OpenMap(loading_, map, u"Night"), 1);
  EXPECT_EQ(ToUtf8(map->flowSet->name), "Night");
  UnloadMap(map);
  ASSERT_EQ(OpenMap(loading_, map, nullptr), 1);
  EXPECT_EQ(ToUtf8(map->flowSet->name), "Night");
}

// Covers three failures: the database deleted, a picture never written, and a picture whose
// content is not an accepted format. Each one must set errorText, leave no loaded state, view,
// user category or arena, and show no UI message.
TEST_F(MapLoadingTest, FailuresLeaveNothingLoadedAndSayWhy) {
  CMap* noDatabase = AddMap(MapOf("A", "a/a.DAB"));
  std::filesystem::remove(dir_.File("a/a.DAB"));
  MapSetup b = MapOf("B", "b/b.DAB"), c = MapOf("C", "c/c.DAB");
  b.writePicture = c.writePicture = false;
  CMap* noPicture = AddMap(b);
  CMap* badPicture = AddMap(c);
  // C's picture is written here because AddMap skipped it (writePicture is false).
  dir_.Write("c/pic.kzm", "GIF89a not ours");
  // B has a readable user-locations file, yet after its failed open it must still have no user
  // category.
  dir_.Write("b/b.usl", "<User Locations>\r\n0,User Locations\r\n1,2,3,Home\r\n</User Locations>");

  EXPECT_EQ(OpenMap(loading_, noDatabase, nullptr), 0);
  EXPECT_EQ(Error(noDatabase), "Failed to open the database");
  EXPECT_EQ(OpenMap(loading_, noPicture, nullptr), 0);
  EXPECT_EQ(Error(noPicture), "Failed to open " + dir_.File("b/pic.kzm"));
  EXPECT_EQ(OpenMap(loading_, badPicture, nullptr), 0);
  EXPECT_EQ(Error(badPicture), dir_.File("c/pic.kzm") + " is not a valid image format");
  for (CMap* map : {noDatabase, noPicture, badPicture}) {
    EXPECT_FALSE(map->loaded);
    EXPECT_FALSE(map->imagesLoaded);
    EXPECT_EQ(map->view, nullptr);
    EXPECT_EQ(map->userCategory, nullptr);
    EXPECT_FALSE(map->userArena.data());
  }
  EXPECT_TRUE(ui_.messages.empty());
}

// Before any open there is no database to name the picture, and while the images are loaded a
// second LoadImages is refused. After ReleaseImages drops the view, LoadImages succeeds again.
TEST_F(MapLoadingTest, LoadImagesRefusesTwiceAndWithoutADatabase) {
  CMap* map = AddMap({});
  EXPECT_EQ(LoadImages(map, &window_), 0);
  EXPECT_EQ(Error(map), "No Database Image Name Available");
  ASSERT_EQ(OpenMap(loading_, map, nullptr), 1);
  EXPECT_EQ(LoadImages(map, &window_), 0);
  EXPECT_EQ(Error(map), "Image(s) already loaded");
  EXPECT_TRUE(IsOpen(map));
  ReleaseImages(map);
  EXPECT_FALSE(map->imagesLoaded);
  EXPECT_EQ(map->view, nullptr);
  EXPECT_EQ(LoadImages(map, &window_), 1);
}

// The overview name and bounds come from the "<Overview Image>" entry, so overviewRight is 40.
// When the named file does not exist, the map still opens, just without an overview.
TEST_F(MapLoadingTest, OverviewIsOptional) {
  MapSetup a = MapOf("A", "a/a.DAB"), b = MapOf("B", "b/b.DAB");
  a.overview = "small.kzm";
  b.overview = "missing.kzm";
  CMap* withOverview = AddMap(a);
  dir_.Write("a/small.kzm", Picture(40, 30));
  CMap* missing = AddMap(b);
  ASSERT_EQ(OpenMap(loading_, withOverview, nullptr), 1);
  EXPECT_TRUE(withOverview->view->hasOverview);
  EXPECT_EQ(withOverview->view->overviewRight, 40);
  ASSERT_EQ(OpenMap(loading_, missing, nullptr), 1) << Error(missing);
  EXPECT_FALSE(missing->view->hasOverview);
}

// The file lacks a closing tag and has a line with id 100001. The open gives one error-icon
// warning that quotes that line, renames the file to metro.usl.bad, and the map opens with no user
// category.
TEST_F(MapLoadingTest, BadUserLocationsWarnAndTheMapOpensWithoutThem) {
  CMap* map = AddMap({});
  dir_.Write("metro/metro.usl", "<User Locations>\r\n0,User Locations\r\n100001,1,2,Far\r\n");
  ASSERT_EQ(OpenMap(loading_, map, nullptr), 1);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text,
            "User locations failed to load\n\nUser Locations Error - 100001,1,2,Far\n\n"
            "The file was kept as metro.usl.bad; places added now start a new file.");
  EXPECT_EQ(ui_.messages[0].title, "Warning");
  EXPECT_EQ(ui_.messages[0].icon, MessageIcon::kError);
  EXPECT_EQ(map->userCategory, nullptr);
  EXPECT_FALSE(dir_.Read("metro/metro.usl.bad").empty());
}

// The browse settings name the user category and its only location, so after the open
// browseLocation points at that location. UnloadMap then frees both the category and its arena.
TEST_F(MapLoadingTest, UserLocationsComeWithTheMapAndGoWithIt) {
  CMap* map = AddMap({});
  dir_.Write("metro/metro.usl",
             "<User Locations>\r\n0,User Locations\r\n1,2,3,Home\r\n</User Locations>");
  WriteTextValue(u"Metro Browse Category", u"User Locations");
  WriteTextValue(u"Metro Browse Location", u"Home");
  ASSERT_EQ(OpenMap(loading_, map, nullptr), 1);
  EXPECT_EQ(map->CountUserLocations(), 1);
  ASSERT_TRUE(map->browseLocation);
  EXPECT_EQ(map->browseLocation, map->userCategory->firstLocation);
  UnloadMap(map);
  EXPECT_EQ(map->userCategory, nullptr);
  EXPECT_FALSE(map->userArena.data());
}

// The memory ceiling stands in for a device that runs short: B's database does not fit
// until the map shown longest ago is unloaded.
TEST_F(MapLoadingTest, ShortOfMemoryTheLeastRecentlyShownMapIsUnloaded) {
  // A and C each carry 3000 extra stations. The commit limit is then set one page above current
  // use, so B does not fit until one map is unloaded.
  CMap* a = AddMap(MapOf("A", "a/a.DAB", 3000));
  CMap* c = AddMap(MapOf("C", "c/c.DAB", 3000));
  CMap* b = AddMap(MapOf("B", "b/b.DAB"));
  ASSERT_EQ(OpenMap(loading_, a, nullptr), 1);
  ASSERT_EQ(OpenMap(loading_, c, nullptr), 1);
  a->view->lastShown = 500;
  // C has the smaller lastShown (100 against 500), so C is the map unloaded to make room. Its view
  // X of 9 is written to settings, while A stays open and writes nothing.
  c->view->lastShown = 100;  // shown longest ago
  a->viewX = 7;
  c->viewX = 9;
  SetCommitLimit(CommittedBytes() + PageSize());
  ASSERT_EQ(OpenMap(loading_, b, nullptr), 1) << Error(b);
  EXPECT_TRUE(IsOpen(a));
  EXPECT_FALSE(c->loaded);
  EXPECT_EQ(c->view, nullptr);
  int32_t saved = 0;
  EXPECT_EQ(ReadDwordValue(u"C View X", &saved), 1);  // unloading saved C's state
  EXPECT_EQ(saved, 9);
  EXPECT_EQ(ReadDwordValue(u"A View X", &saved), 0);
}

// The limit leaves room for B's file rounded up to pages plus one page, which is not enough for
// its model. A is unloaded while trying to make room, B still fails with code (2), and neither map
// ends up loaded.
TEST_F(MapLoadingTest, WhenNothingHelpsEveryOpenMapIsUnloadedAndTheOpenFails) {
  CMap* a = AddMap(MapOf("A", "a/a.DAB"));
  CMap* b = AddMap(MapOf("B", "b/b.DAB", 3000));
  ASSERT_EQ(OpenMap(loading_, a, nullptr), 1);
  // Room for reading B's file, not for its model.
  SetCommitLimit(CommittedBytes() + AlignToPage(FileSizeOf(dir_.File("b/b.DAB"))) + PageSize());
  EXPECT_EQ(OpenMap(loading_, b, nullptr), 0);
  EXPECT_EQ(Error(b), "Database memory allocation failure (2)");
  EXPECT_FALSE(a->loaded);
  EXPECT_FALSE(b->loaded);
}

// UnloadOneMap returns 0 when no map is open. Otherwise it compares lastShown as unsigned values
// and unloads the smallest, taking the earlier slot on a tie. Here that gives slot 2 (7), then
// slot 3 (7), then slot 1 (40), and slot 0 at 0xFFFFFFF0 stays open.
TEST_F(MapLoadingTest, UnloadOneMapPicksTheSmallestTickCountEarlierSlotFirst) {
  CMap* maps[4];
  for (int i = 0; i < 4; ++i) {
    std::string name(1, static_cast<char>('A' + i));
    maps[i] = AddMap(MapOf(name, name + "/m.DAB"));
  }
  EXPECT_EQ(UnloadOneMap(catalogue_), 0);
  for (CMap* map : maps) ASSERT_EQ(OpenMap(loading_, map, nullptr), 1);
  maps[0]->view->lastShown = 0xFFFFFFF0u;  // unsigned: the largest
  maps[1]->view->lastShown = 40;
  maps[2]->view->lastShown = 7;
  maps[3]->view->lastShown = 7;
  EXPECT_EQ(UnloadOneMap(catalogue_), 1);
  EXPECT_FALSE(maps[2]->loaded);
  EXPECT_TRUE(IsOpen(maps[3]));
  EXPECT_EQ(UnloadOneMap(catalogue_), 1);
  EXPECT_FALSE(maps[3]->loaded);
  EXPECT_EQ(UnloadOneMap(catalogue_), 1);
  EXPECT_FALSE(maps[1]->loaded);
  EXPECT_TRUE(IsOpen(maps[0]));
}

// After the window grows to 320 x 200, every open view takes the new width and keeps its centre: A
// stays at (300,250) on its 1000 x 800 picture, and B keeps its earlier centre. C is in the
// catalogue with no view.
TEST_F(MapLoadingTest, ReattachViewsKeepsEachCentreInTheResizedWindow) {
  MapSetup large = MapOf("A", "a/a.DAB");
  large.pictureWidth = 1000, large.pictureHeight = 800;
  CMap* a = AddMap(large);
  CMap* b = AddMap(MapOf("B", "b/b.DAB"));
  AddMap(MapOf("C", "c/c.DAB"));  // never opened
  ASSERT_EQ(OpenMap(loading_, a, nullptr), 1);
  ASSERT_EQ(OpenMap(loading_, b, nullptr), 1);
  MapPoint point{300, 250};
  a->view->PositionView(&point, nullptr);
  const MapPoint bCentre = b->view->GetViewCentre();
  window_.width_ = 320;
  window_.height_ = 200;
  ReattachViews(catalogue_, &window_);
  for (CMap* map : {a, b}) EXPECT_EQ(map->view->windowWidth, 320);
  EXPECT_EQ(a->view->GetViewCentre().x, 300);
  EXPECT_EQ(a->view->GetViewCentre().y, 250);
  EXPECT_EQ(b->view->GetViewCentre().x, bCentre.x);
}

// CloseAllMaps empties the catalogue and sets the caller's current map to nullptr. Only Shown,
// which has stateUsed set, writes its view (250,200). The earlier values for Opened (66) and Never
// (77) are left as they were.
TEST_F(MapLoadingTest, CloseAllMapsSavesOnlyMapsShownThisRun) {
  CMap* shown = AddMap(MapOf("Shown", "a/a.DAB"));
  CMap* opened = AddMap(MapOf("Opened", "b/b.DAB"));
  AddMap(MapOf("Never", "c/c.DAB"));
  WriteDwordValue(u"Never View X", 77);
  WriteDwordValue(u"Opened View X", 66);
  ASSERT_EQ(OpenMap(loading_, shown, nullptr), 1);
  ASSERT_EQ(OpenMap(loading_, opened, nullptr), 1);
  shown->stateUsed = 1;
  opened->viewX = 1;  // opened but not shown: not saved at exit
  MapPoint point{250, 200};
  shown->view->PositionView(&point, nullptr);
  CMap* current = shown;
  CloseAllMaps(catalogue_, current);
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(CountMaps(catalogue_), 0);
  int32_t value = 0;
  ASSERT_EQ(ReadDwordValue(u"Shown View X", &value), 1);
  EXPECT_EQ(value, 250);
  ASSERT_EQ(ReadDwordValue(u"Shown View Y", &value), 1);
  EXPECT_EQ(value, 200);
  ASSERT_EQ(ReadDwordValue(u"Opened View X", &value), 1);
  EXPECT_EQ(value, 66);
  ASSERT_EQ(ReadDwordValue(u"Never View X", &value), 1);
  EXPECT_EQ(value, 77);
}

// The sample maps that ship with the viewer go through the whole sequence.
TEST_F(MapLoadingTest, SampleMapsOpenAndCloseWhole) {
  std::u16string folder = FromUtf8(MIVO_TEST_DATA "/../../data/maps/");
  int count = ScanForMaps(folder.c_str(), catalogue_, 0, kMaxMaps);
  ASSERT_GT(count, 0) << "no sample maps in data/maps";
  for (int i = 0; i < count; ++i) {
    CMap* map = catalogue_[i].get();
    ASSERT_EQ(OpenMap(loading_, map, nullptr), 1) << Error(map);
    EXPECT_GT(map->view->pictureWidth, 0);
    map->stateUsed = 1;
  }
  CMap* current = catalogue_[0].get();
  CloseAllMaps(catalogue_, current);
  EXPECT_EQ(CountMaps(catalogue_), 0);
  int32_t zoom = 0;
  EXPECT_EQ(ReadDwordValue(u"New York City Subway View Zoom", &zoom), 1);
}

}  // namespace
