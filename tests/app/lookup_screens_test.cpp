// The Info command's screens: Browse, Search and Information, switching between them,
// and what the main window does with the place chosen or the co-ordinates typed.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/browse_screen.h"
#include "app/info_pane.h"
#include "app/information_screen.h"
#include "app/map_overlays.h"
#include "app/map_widget.h"
#include "app/search_screen.h"
#include "app/window_timers.h"
#include "support/lookup_map.h"
#include "support/viewer_map.h"
#include "viewer/commands.h"
#include "viewer/lookup_lists.h"
#include "viewer_fixture.h"

// Readable failures.
static void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

// Fixture for the lookup screens: each test opens the one-map viewer with StartOnMap, then drives
// the Info command through Info, which hands every screen Info opens to the next step in turn.
class LookupScreensTest : public MainWindowTest {
 protected:
  // Starts on the lookup test map; `more` adds sections.
  void StartOnMap(const std::string& sections = kLookupSections) {
    // The map "Town" in folder "a" gets `sections`; the default adds the lookup places, stations
    // and pages, while passing "" gives a map with none of them.
    WriteViewerMap(maps_, "a", "town", "Town", sections);
    // Select Map lists only this one map, so row 0 is Town and OK opens it.
    Start([](SelectMapScreen& screen) {
      screen.list()->setCurrentRow(0);
      screen.Command(IDM_OK);
    });
    // An ASSERT in a void helper returns only from StartOnMap, so the test itself carries on even
    // if no map opened.
    ASSERT_NE(window_->state().currentMap, nullptr);
    // Gives the kept search text a known value, so the first Search screen of a run shows "< ...
    // >", as the Search tests expect.
    CopyText(KeptSearchText(), kSearchTextChars, u"< ... >");
  }

  // Runs Info; each screen it opens is shown, filled, and handed to the next of `steps`.
  // Returns the titles of the screens opened.
  QStringList Info(std::vector<std::function<void(Screen&)>> steps) {
    // Collects the titles of the screens that Info opens, in order.
    QStringList titles;
    size_t next = 0;
    // Replaces the window's way of running a modal screen, so each screen is shown, driven by a
    // step and closed without a real event loop.
    window_->runScreen = [&](Screen& screen) {
      screen.show();
      // Lets the screen fill itself before the step reads its lists.
      QCoreApplication::processEvents();  // the posted fill
      titles << window_->windowTitle();
      // A screen opened after the steps run out gets no step, stays open and is reported by the
      // next line.
      if (next < steps.size()) steps[next++](screen);
      // Every step must close its screen, by Back, Goto or a switch; a screen left open is
      // reported, but the run goes on.
      if (screen.isVisible()) ADD_FAILURE() << "screen left open: " << titles.back().toStdString();
      // The result goes back to the window: these tests see 0 for Back, 1 for Goto and 2 for typed
      // co-ordinates in lastDialogResult.
      return screen.result();
    };
    window_->Command(IDM_INFO);
    // Fails if Info opened fewer screens than there are steps.
    EXPECT_EQ(next, steps.size());
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Town - Mivo"));
    return titles;
  }

  static QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
  }
  static QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
  }
  // Gives an empty string when nothing is highlighted, so the comparison fails instead of reading
  // a null item.
  static QString Highlighted(const QListWidget* list) {
    return list->currentItem() ? list->currentItem()->text() : QString();
  }
  // Types the text and presses the go button, as a user would.
  static void Search(SearchScreen& screen, const char* text) {
    screen.text()->setText(QString::fromUtf8(text));
    screen.go()->click();
  }

  // Read again at each call, because commands such as Select Map can change the current map.
  CMap* map() { return window_->state().currentMap; }
};

TEST_F(LookupScreensTest, BrowseListsCategoriesOnceAndThePlacesOfAllWithTheChosenName) {
  StartOnMap();
  QStringList categories, stations, places;
  QString firstPage, zooPage;
  bool pressed = false;
  const QStringList titles = Info({[&](Screen& s) {
    auto& browse = static_cast<BrowseScreen&>(s);
    pressed = browse.bar()->ActionOf(IDM_BROWSE)->isChecked();
    categories = Items(browse.categories());
    // With no category remembered, Browse opens on the first one in sorted order.
    EXPECT_EQ(browse.categories()->currentText(), QStringLiteral("Bends"));  // nothing remembered
    // Chosen by name, so the test does not depend on where the category sits in the list.
    browse.categories()->setCurrentIndex(browse.categories()->findText(QStringLiteral("Stations")));
    stations = Rows(browse.list());
    // Switching category highlights the first row, and its page shows in the details.
    EXPECT_EQ(Highlighted(browse.list()), QStringLiteral("Central"));
    firstPage = browse.details()->toPlainText().trimmed();
    // Pages are black on white, not in the lists' blue.
    EXPECT_EQ(browse.details()->palette().color(QPalette::Text), QColor(Qt::black));
    browse.categories()->setCurrentIndex(browse.categories()->findText(QStringLiteral("Places")));
    places = Rows(browse.list());
    browse.list()->setCurrentRow(places.indexOf(QStringLiteral("Zoo")));
    zooPage = browse.details()->toPlainText().trimmed();
    // Cancel is Back: the result is 0 and the highlighted place is remembered.
    browse.Command(IDM_CANCEL);
  }});
  EXPECT_EQ(titles, QStringList({"Browse"}));
  EXPECT_TRUE(pressed);
  EXPECT_EQ(categories, QStringList({"Bends", "Places", "Stations"}));  // sorted, "Hidden" never
  EXPECT_EQ(stations, QStringList({"Central", "Harbour", "Lonely", "North Park, East"}));
  EXPECT_EQ(places, QStringList({"Museum", "Park", "Zoo"}));  // both "Places" categories
  EXPECT_EQ(firstPage, QStringLiteral("Connections: \u25A0\u25A0 Red Line"));
  EXPECT_EQ(zooPage, QStringLiteral("Animals"));
  // Back remembers the place; the map is left as it was.
  EXPECT_EQ(map()->browseLocation, Named("Zoo"));
  EXPECT_EQ(ToUtf8(map()->browseCategory->name), "Places");
  // Back leaves no selection and does not move the view.
  EXPECT_EQ(window_->state().lastDialogResult, 0);
  EXPECT_EQ(window_->state().selectedLocation, nullptr);
  EXPECT_EQ(ui_.beeps, 0);

  // The next visit opens on the remembered category and place.
  Info({[&](Screen& s) {
    auto& browse = static_cast<BrowseScreen&>(s);
    EXPECT_EQ(browse.categories()->currentText(), QStringLiteral("Places"));
    EXPECT_EQ(Highlighted(browse.list()), QStringLiteral("Zoo"));
    browse.Command(IDM_OK);  // the title bar's OK is Back too
  }});

  // Escape is Back as well: the screen cleans up and remembers the place.
  Info({[&](Screen& s) {
    auto& browse = static_cast<BrowseScreen&>(s);
    browse.list()->setCurrentRow(Rows(browse.list()).indexOf(QStringLiteral("Park")));
    // A real key press on the list, not a command, so the screen's own Escape handling is tested.
    QTest::keyClick(browse.list(), Qt::Key_Escape);
  }});
  EXPECT_EQ(map()->browseLocation, Named("Park"));
  EXPECT_EQ(window_->state().lastDialogResult, 0);
}

TEST_F(LookupScreensTest, GotoLocationSelectsAndCentresAndZoomsToTheLabelZoom) {
  StartOnMap();
  CImage& view = *map()->view;
  // Caps the zoom at 100 % and then zooms out, so Goto has to zoom in to reach the label zoom.
  view.SetZoomAtMost(100);
  window_->Command(IDM_ZOOM_OUT);
  const int before = view.GetZoomPercent();
  ASSERT_LT(before, 100);

  // Stations are labelled from 200 %: the view zooms in to show the name.
  Info({[&](Screen& s) {
    auto& browse = static_cast<BrowseScreen&>(s);
    browse.categories()->setCurrentIndex(browse.categories()->findText(QStringLiteral("Stations")));
    browse.list()->setCurrentRow(Rows(browse.list()).indexOf(QStringLiteral("North Park, East")));
    // Triggering the bar's action sends the same command as Browse's own Command call.
    browse.bar()->ActionOf(IDM_GOTO)->trigger();
  }});
  const Location* park = Named("North Park, East");
  // Goto closes the screen with result 1, and the place becomes both the chosen and the selected
  // location.
  EXPECT_EQ(window_->state().lastDialogResult, 1);
  EXPECT_EQ(map()->chosenLocation, park);
  EXPECT_EQ(window_->state().selectedLocation, park);
  // Exactly 200 %, the zoom from which stations are labelled, and no more.
  EXPECT_EQ(view.GetZoomPercent(), 200);
  EXPECT_EQ(view.GetViewCentre().x, park->x());
  EXPECT_EQ(view.GetViewCentre().y, park->y());
  // The information pane now describes the selected station.
  EXPECT_TRUE(window_->pane()->toPlainText().contains(QStringLiteral("North Park, East")));

  // A stronger zoom is kept: Places are labelled from 100 %.
  window_->Command(IDM_ZOOM_IN);
  const int closer = view.GetZoomPercent();
  // Guards the next check: the zoom must already be above the label zoom of both categories.
  ASSERT_GT(closer, 200);
  Info({[&](Screen& s) {
    auto& browse = static_cast<BrowseScreen&>(s);
    browse.categories()->setCurrentIndex(browse.categories()->findText(QStringLiteral("Places")));
    browse.list()->setCurrentRow(Rows(browse.list()).indexOf(QStringLiteral("Museum")));
    browse.Command(IDM_GOTO);
  }});
  EXPECT_EQ(window_->state().selectedLocation, Named("Museum"));
  // The zoom stays as it was because it is already stronger than the 100 % that Places need.
  EXPECT_EQ(view.GetZoomPercent(), closer);
  // Centred in whole picture pixels: at this zoom an odd window height puts the view's
  // own centre half a pixel off, which its truncating arithmetic gives as one.
  EXPECT_NEAR(view.GetViewCentre().x, Named("Museum")->x(), 1);
  EXPECT_NEAR(view.GetViewCentre().y, Named("Museum")->y(), 1);
  EXPECT_EQ(ui_.beeps, 0);
}

TEST_F(LookupScreensTest, GotoWithNothingHighlightedBeepsAndKeepsTheScreen) {
  StartOnMap();
  // Makes Info open Search rather than Browse.
  window_->state().lookupScreen = kLookupSearch;
  Info({[&](Screen& s) {
    auto& search = static_cast<SearchScreen&>(s);
    // Nothing has been searched yet, so nothing can be highlighted.
    EXPECT_EQ(search.list()->count(), 0);
    search.Command(IDM_GOTO);
    // Goto with no highlight beeps once and leaves the screen open, so the step must close it
    // itself.
    EXPECT_TRUE(search.isVisible());
    EXPECT_EQ(ui_.beeps, 1);
    search.Command(IDM_CANCEL);
  }});
  EXPECT_EQ(window_->state().selectedLocation, nullptr);
}

TEST_F(LookupScreensTest, SearchFindsPlacesAndSwitchingCarriesTheHighlightToBrowse) {
  StartOnMap();
  window_->state().lookupScreen = kLookupSearch;
  QStringList found;
  QString page;
  int beepsForNothing = 0;
  const QStringList titles = Info({
      [&](Screen& s) {
        auto& search = static_cast<SearchScreen&>(s);
        EXPECT_TRUE(search.bar()->ActionOf(IDM_SEARCH)->isChecked());
        // The kept text shows wholly selected, so typing replaces it.
        EXPECT_EQ(search.text()->text(), QStringLiteral("< ... >"));
        EXPECT_EQ(search.text()->selectedText(), QStringLiteral("< ... >"));
        // A search that matches nothing beeps once and leaves the screen open.
        Search(search, "zz");
        beepsForNothing = ui_.beeps;
        // Upper-case "PARK" finds both names that contain "Park", so the match ignores case.
        Search(search, "PARK");
        found = Rows(search.list());
        EXPECT_EQ(Highlighted(search.list()), QStringLiteral("North Park, East"));
        // Row 1 is "Park", which the switch to Browse should carry across.
        search.list()->setCurrentRow(1);
        // The page of a place names its category.
        page = search.details()->toPlainText().trimmed();
        // Switching closes Search with its highlight and opens Browse on that place's category and
        // row.
        search.Command(IDM_BROWSE);
      },
      [&](Screen& s) {
        auto& browse = static_cast<BrowseScreen&>(s);
        EXPECT_EQ(browse.categories()->currentText(), QStringLiteral("Places"));
        EXPECT_EQ(Highlighted(browse.list()), QStringLiteral("Park"));
        browse.Command(IDM_SEARCH);
      },
      [&](Screen& s) {
        auto& search = static_cast<SearchScreen&>(s);
        EXPECT_EQ(search.text()->text(), QStringLiteral("PARK"));  // kept for the run
        search.Command(IDM_CANCEL);
      },
  });
  // Each switch opens a new screen, so three titles appear for one Info command.
  EXPECT_EQ(titles, QStringList({"Search", "Browse", "Search"}));
  EXPECT_EQ(beepsForNothing, 1);
  EXPECT_EQ(found, QStringList({"North Park, East", "Park"}));
  EXPECT_EQ(page, QStringLiteral("Category: Places"));
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(window_->state().lookupScreen, kLookupSearch);  // Info opens Search next
  // The pending switch is cleared once the run ends.
  EXPECT_EQ(window_->state().switchScreen, 0);
}

TEST_F(LookupScreensTest, SearchSaysWhenTheListIsCutAtAHundred) {
  // Adds 100 kiosks, so "kiosk" matches exactly the limit and empty text matches more than it.
  StartOnMap(kLookupSections + KioskSections(100));
  window_->state().lookupScreen = kLookupSearch;
  const struct {
    const char* text;
    int rows;
    bool told;
  } cases[] = {{"kiosk 09", 10, false}, {"kiosk", 100, true}, {"", 100, true}};
  Info({[&](Screen& s) {
    auto& search = static_cast<SearchScreen&>(s);
    for (const auto& c : cases) {
      // Cleared for each case, so the message count belongs to that search alone.
      ui_.messages.clear();
      Search(search, c.text);
      EXPECT_EQ(search.list()->count(), c.rows) << c.text;
      // ASSERT before messages[0] is read below.
      ASSERT_EQ(ui_.messages.size(), c.told ? 1u : 0u) << c.text;
      if (c.told) {
        EXPECT_EQ(ui_.messages[0].text, "List limited to first 100 locations");
        EXPECT_EQ(ui_.messages[0].title, "Mivo");
      }
    }
    // The list left by the empty search begins with "Bend", ahead of the kiosks.
    EXPECT_EQ(search.list()->item(0)->text(), QStringLiteral("Bend"));  // sorted
    search.Command(IDM_CANCEL);
  }});
}

TEST_F(LookupScreensTest, TypedCoordinatesLocateTheNearestStopWithoutLeavingTheGpsOn) {
  StartOnMap();
  window_->state().lookupScreen = kLookupSearch;
  // North of the calibrated area: the stop nearest by co-ordinates.
  Info({[&](Screen& s) { Search(static_cast<SearchScreen&>(s), "53.0,-0.12"); }});
  EXPECT_EQ(window_->state().lastDialogResult, 2);
  EXPECT_FLOAT_EQ(window_->state().typedLatitude, 53.0f);
  EXPECT_FLOAT_EQ(window_->state().typedLongitude, -0.12f);
  const Location* harbour = Named("Harbour");
  // North of the calibrated area, the stop nearest by co-ordinates is selected and the view is
  // centred on its row.
  EXPECT_EQ(window_->state().selectedLocation, harbour);
  EXPECT_EQ(map()->view->GetViewCentre().y, harbour->y());
  // Locating the point uses no GPS receiver and leaves no GPS timer running.
  EXPECT_EQ(window_->state().gpsReceiver, nullptr);
  EXPECT_FALSE(window_->timers().Running(kGpsTimer));

  // On the map: the point is marked, through a zoom, and the nearest stop named.
  QStringList statuses;
  // Records each distinct non-empty status text that the map widget shows while the window waits.
  window_->wait = [&](int) {
    const QString text = window_->mapWidget()->statusText();
    if (!text.isEmpty() && !statuses.contains(text)) statuses << text;
  };
  Info({[&](Screen& s) { Search(static_cast<SearchScreen&>(s), "51.48,-0.05"); }});
  // A point inside the calibrated area is kept, with its map, so that it can be drawn.
  EXPECT_EQ(window_->state().typedMap, map());
  const MapPoint typed = window_->state().typedPoint;
  EXPECT_NEAR(typed.x, 300, 1);  // below Harbour, clear of lines and names
  EXPECT_NEAR(typed.y, 180, 1);
  EXPECT_EQ(window_->state().selectedLocation, harbour);
  // The nearest stop is named once, in one status message.
  ASSERT_EQ(statuses.size(), 1);
  EXPECT_TRUE(statuses[0].startsWith(QStringLiteral(" Nearest stop: Harbour, 5.3")))
      << statuses[0].toStdString();
  window_->Command(IDM_ZOOM_IN);
  MapPoint mark = typed;
  // Fails if the typed point falls outside the window at the new zoom.
  ASSERT_TRUE(map()->view->PictureToWindow(&mark));
  // The typed point is marked in red.
  EXPECT_EQ(Pixel(mark.x, mark.y), kRed);
  window_->Command(IDM_START);  // the next command drops it
  EXPECT_EQ(window_->state().typedMap, nullptr);
  EXPECT_NE(Pixel(mark.x, mark.y), kRed);

  // Zero in either number is a name.
  Info({[&](Screen& s) {
    auto& search = static_cast<SearchScreen&>(s);
    // A zero latitude makes the text a name; no name matches, so the screen stays open with result
    // 0.
    Search(search, "0,-0.12");
    EXPECT_TRUE(search.isVisible());
    search.Command(IDM_CANCEL);
  }});
  EXPECT_EQ(window_->state().lastDialogResult, 0);
}

TEST_F(LookupScreensTest, InformationShowsThePagesByTitleAndReopensOnTheLastOne) {
  StartOnMap();
  window_->state().lookupScreen = kLookupInformation;
  QStringList titles;
  QString first, second;
  Info({[&](Screen& s) {
    auto& info = static_cast<InformationScreen&>(s);
    EXPECT_TRUE(info.bar()->ActionOf(IDM_INFORMATION)->isChecked());
    // Page titles are listed in sorted order.
    titles = Items(info.titles());
    first = info.page()->toPlainText();
    info.titles()->setCurrentIndex(1);
    // The second page keeps its bold markup, which the next check looks for.
    second = info.page()->source();
    info.Command(IDM_GOTO);  // beeps; nothing to go to
    EXPECT_TRUE(info.isVisible());
    info.Command(IDM_CANCEL);
  }});
  EXPECT_EQ(titles, QStringList({"About, this map", "Zebra Facts"}));
  EXPECT_EQ(first, QStringLiteral("Made for tests"));
  EXPECT_TRUE(second.contains(QStringLiteral("<b>Stripes</b>"))) << second.toStdString();
  EXPECT_EQ(ui_.beeps, 1);
  // The last page shown is remembered on the map by its title.
  EXPECT_EQ(ToUtf8(map()->informationCategory->title), "Zebra Facts");
  EXPECT_EQ(window_->state().lastDialogResult, 0);

  // Back on the same page; then on to Browse, which the next Info opens.
  const QStringList opened = Info({
      [&](Screen& s) {
        auto& info = static_cast<InformationScreen&>(s);
        // The next Information screen reopens on the remembered page.
        EXPECT_EQ(info.titles()->currentText(), QStringLiteral("Zebra Facts"));
        info.Command(IDM_BROWSE);
      },
      [&](Screen& s) { static_cast<BrowseScreen&>(s).Command(IDM_INFORMATION); },
      [&](Screen& s) { static_cast<InformationScreen&>(s).Command(IDM_OK); },
  });
  EXPECT_EQ(opened, QStringList({"Information", "Browse", "Information"}));
  // The last screen of the run is the one Info opens next time.
  EXPECT_EQ(window_->state().lookupScreen, kLookupInformation);
}

TEST_F(LookupScreensTest, InformationOnAMapWithoutPagesIsEmpty) {
  // With no sections, the map has no information pages.
  StartOnMap("");
  window_->state().lookupScreen = kLookupInformation;
  Info({[&](Screen& s) {
    auto& info = static_cast<InformationScreen&>(s);
    EXPECT_EQ(info.titles()->count(), 0);
    EXPECT_TRUE(info.page()->toPlainText().isEmpty());
    info.Command(IDM_CANCEL);
  }});
  // An empty screen remembers no page.
  EXPECT_EQ(map()->informationCategory, nullptr);
}

}  // namespace
