// The Route command: the route settings screen and the services screen as the user
// works them, and the main window entering route mode with the route found.
#include "journey/route_settings_screen.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "app/info_pane.h"
#include "app/main_window.h"
#include "app/menu_bar.h"
#include "database/map.h"
#include "journey/services_screen.h"
#include "mapview/image.h"
#include "support/viewer_map.h"
#include "viewer/commands.h"
#include "viewer/options.h"
#include "viewer/view_flags.h"
#include "viewer_fixture.h"

namespace {

// A second variant, named Sunday, appended to the test map's data, so the variant list offers two
// entries and a pick can force a reload; after that reload the only stops are Museum and Park.
const std::string kSundayVariant = "<Flows>\nSunday,Places\n12,1,1,50,20,30,21\n</Flows>\n";
// An hour's ride on the red line from Central straight to Lonely: the slow way round.
const char kRedShortcut[] = "<Glue>\nWeekday\n20,1,1,,50,600,20,4\n</Glue>\n";

// Collects every entry's text in list order, so a whole drop-down can be checked in one
// expectation; an empty combo box gives an empty list.
QStringList Texts(const QComboBox* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
  return texts;
}

// As a user picking an entry from the drop-down.
void Pick(QComboBox* list, const QString& text) {
  const int index = list->findText(text);
  // A missing entry fails the test and leaves the helper at once, so nothing is picked; the
  // caller's lambda still carries on.
  ASSERT_GE(index, 0) << text.toStdString();
  list->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, and activated is the signal a user's choice sends, so
  // it is emitted here for the screen to react as it would to a real pick.
  emit list->activated(index);
}

// Fires a command through the screen's bar, as a tap on that button would; a command the bar does
// not carry fails the test instead of dereferencing null.
void Press(Screen& screen, int command) {
  QAction* button = screen.bar()->ActionOf(command);
  ASSERT_NE(button, nullptr) << command;
  button->trigger();
}

// MainWindowTest extended with a map that has two variants and a helper that runs the Route
// command with scripted screens.
class RouteCommandTest : public MainWindowTest {
 protected:
  // The viewer on the test map (with a second variant), its first map opened.
  void StartOnTown(const std::string& more = "") {
    WriteViewerMap(maps_, "a", "town", "Town", kSundayVariant + more);
    // Confirms the select-map screen so the first map opens before any test runs.
    Start([](SelectMapScreen& screen) { screen.Command(IDM_OK); });
    // The map pointer is kept so later checks can tell whether a reload reused this object or left
    // no map at all.
    map_ = window_->state().currentMap;
    ASSERT_NE(map_, nullptr);
    ASSERT_TRUE(map_->imagesLoaded);
  }

  // Sends Route; `act` works the route settings screen, `services` each services screen
  // it opens. Returns the route screen's end code.
  int Route(std::function<void(RouteSettingsScreen&)> act,
            std::function<void(ServicesScreen&)> services = {}) {
    int result = -1;
    // runScreen stands in for running a screen modally: every screen the window opens is handed to
    // this lambda, which works it and returns its end code.
    window_->runScreen = [&](Screen& screen) {
      // The services screen is opened from inside the route screen by its Select button, so it
      // arrives here while `act` is still running; it must be recognised before the route screen
      // cast.
      if (auto* list = dynamic_cast<ServicesScreen*>(&screen)) {
        // The title is captured while the screen is up, because the window's title changes back
        // once the screen ends.
        servicesTitle_ = window_->windowTitle();
        if (services) services(*list);
        return list->result();
      }
      // Any other screen is taken to be the route settings screen; a cast by reference throws
      // std::bad_cast if it is not.
      auto& route = dynamic_cast<RouteSettingsScreen&>(screen);
      routeTitle_ = window_->windowTitle();
      act(route);
      // Kept for the return value, which stays -1 if the command never opened a route screen.
      result = route.result();
      return route.result();
    };
    // Returns only after the route screen has ended, so `result` is already set.
    window_->SendCommand(IDM_ROUTE);
    return result;
  }

  CMap* map_ = nullptr;
  QString routeTitle_, servicesTitle_;
};

TEST_F(RouteCommandTest, ListsOfferTheVariantsStopsAndPreselectTheJourney) {
  StartOnTown();
  map_->endLocation = Named("Harbour");
  map_->transferTime = 75;  // not offered: shown as 10 minutes, kept until the user picks
  // Trip mode 1 should preselect the second preference, Fewest Changes, checked below.
  ProcessOptions().tripMode = 1;
  // Read after the screen ends, to show the list's bold font was only for the time the screen was
  // up.
  QFont plain;
  int result = Route([&](RouteSettingsScreen& screen) {
    const QStringList stops{"Central", "Harbour", "Lonely", "North Park, East"};
    EXPECT_EQ(Texts(screen.startList()), stops);
    EXPECT_EQ(Texts(screen.endList()), stops);
    // No start yet and nothing selected on the map: no start is made up; the end as set.
    EXPECT_EQ(screen.startList()->currentIndex(), -1);
    EXPECT_EQ(screen.endList()->currentText(), QStringLiteral("Harbour"));
    EXPECT_EQ(map_->startLocation, nullptr);
    EXPECT_EQ(map_->endLocation, Named("Harbour"));
    EXPECT_EQ(Texts(screen.preferenceList()), QStringList({"Quickest Route", "Fewest Changes"}));
    EXPECT_EQ(screen.preferenceList()->currentIndex(), 1);
    EXPECT_EQ(Texts(screen.variantList()), QStringList({"Sunday", "Weekday"}));
    // Weekday is preselected because it is the variant already loaded; picking it again later
    // causes no reload.
    EXPECT_EQ(screen.variantList()->currentText(), QStringLiteral("Weekday"));
    EXPECT_EQ(Texts(screen.transferList()),
              QStringList({"1 minute", "5 minutes", "10 minutes", "15 minutes", "20 minutes",
                           "30 minutes"}));
    EXPECT_EQ(screen.transferList()->currentText(), QStringLiteral("10 minutes"));
    // Lines switched on, out of all lines on the map: both lines are on here.
    EXPECT_EQ(screen.servicesCount()->text(), QStringLiteral("2/2"));
    EXPECT_TRUE(screen.startList()->font().bold());
    EXPECT_EQ(screen.size(), window_->size());                       // full screen
    EXPECT_EQ(screen.bar()->ActionOf(IDM_ROUTE_BACKWARD), nullptr);  // close and forward only

    // The user's choices land in the map and the options at once.
    Pick(screen.preferenceList(), QStringLiteral("Quickest Route"));
    // A preference pick does not touch the transfer time: 75 stays stored until a transfer entry
    // is picked.
    EXPECT_EQ(ProcessOptions().tripMode, 0);
    EXPECT_EQ(map_->transferTime, 75);
    Pick(screen.transferList(), QStringLiteral("5 minutes"));
    // Picking "5 minutes" stores 50, so the stored value is ten times the minutes shown.
    EXPECT_EQ(map_->transferTime, 50);
    Pick(screen.startList(), QStringLiteral("Lonely"));
    EXPECT_EQ(map_->startLocation, Named("Lonely"));

    // Reverse swaps the ends; twice puts them back.
    screen.reverseButton()->click();
    EXPECT_EQ(map_->startLocation, Named("Harbour"));
    EXPECT_EQ(map_->endLocation, Named("Lonely"));
    EXPECT_EQ(screen.startList()->currentText(), QStringLiteral("Harbour"));
    screen.reverseButton()->click();
    EXPECT_EQ(map_->startLocation, Named("Lonely"));
    EXPECT_EQ(map_->endLocation, Named("Harbour"));

    Press(screen, IDM_ROUTE_MODE_CANCEL);
    // The font is read after Cancel, while the screen object still exists, to check the bold start
    // was dropped on closing.
    plain = screen.startList()->font();
  });
  // Cancel ends the screen with 0, restores the map's window title and leaves no route and no
  // route mode.
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(plain.bold());
  EXPECT_EQ(routeTitle_, QStringLiteral("Route Settings"));
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Town - Mivo"));
  EXPECT_EQ(window_->state().lastDialogResult, 0);
  EXPECT_FALSE(window_->state().viewFlags & VF_ROUTE_MODE);
  EXPECT_FALSE(map_->routeValid);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(RouteCommandTest, NothingSetStartsAtTheSelectionAndEnterSearches) {
  StartOnTown();
  // Each case gives the place selected on the map and the text the start list should then show.
  const struct {
    const char* selected;
    const char* start;
  } cases[] = {
      {"North Park, East", "North Park, East"},
      {"Park", "Harbour"},  // a place: the stop nearest to it (by co-ordinates here)
      {nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    // Both ends are cleared each round so that only the selection decides the start.
    map_->startLocation = map_->endLocation = nullptr;
    window_->state().selectedLocation = c.selected ? Named(c.selected) : nullptr;
    Route([&](RouteSettingsScreen& screen) {
      EXPECT_EQ(screen.startList()->currentText(), QString::fromUtf8(c.start));
      EXPECT_EQ(screen.endList()->currentIndex(), -1);
      EXPECT_EQ(map_->endLocation, nullptr);
      Press(screen, IDM_ROUTE_MODE_CANCEL);
    });
  }

  // Enter in a list presses the labelled search, not Select.
  map_->startLocation = Named("Central");
  map_->endLocation = Named("Lonely");
  bool servicesOpened = false;
  const int result = Route(
      [&](RouteSettingsScreen& screen) {
        EXPECT_TRUE(screen.findButton()->isDefault());
        EXPECT_EQ(screen.findButton()->text(), QStringLiteral("Find Route"));
        // The screen is shown so the key press reaches the list as it would for a user.
        screen.show();
        QTest::keyClick(screen.endList(), Qt::Key_Return);
      },
      [&](ServicesScreen&) { servicesOpened = true; });
  // The search ran and succeeded from the key press alone, and the services screen never opened.
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(servicesOpened);
  EXPECT_TRUE(map_->routeValid);
}

TEST_F(RouteCommandTest, ForwardFindsTheRouteAndTheWindowShowsItsOverview) {
  StartOnTown();
  // The view before routing is recorded; route mode must keep these values to restore the view
  // later.
  const int zoom = map_->view->GetZoomPercent();
  const MapPoint centre = map_->view->GetViewCentre();
  const int result = Route([&](RouteSettingsScreen& screen) {
    Pick(screen.startList(), QStringLiteral("Central"));
    Pick(screen.endList(), QStringLiteral("Lonely"));
    Press(screen, IDM_ROUTE_FORWARD);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(window_->state().lastDialogResult, 1);
  EXPECT_TRUE(map_->routeValid);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Town - Mivo"));
  const uint32_t flags = window_->state().viewFlags;
  // Route mode starts on its overview: the route bar replaces the main bar, route marks are made
  // and the step index is at 0.
  EXPECT_TRUE(flags & VF_ROUTE_MODE);
  EXPECT_TRUE(flags & VF_ROUTE_OVERVIEW);
  ASSERT_NE(window_->routeBar(), nullptr);
  EXPECT_FALSE(window_->routeBar()->isHidden());
  EXPECT_TRUE(window_->mainBar()->isHidden());
  EXPECT_NE(map_->routeMarks, nullptr);
  EXPECT_EQ(map_->stepIndex, 0);
  // The view to go back to when route mode ends.
  EXPECT_EQ(map_->viewZoom, zoom);
  EXPECT_EQ(map_->viewX, centre.x);
  EXPECT_EQ(map_->viewY, centre.y);
  // The info pane shows the overview page: one change on the way from Central to Lonely.
  const QString page = window_->pane()->toPlainText();
  EXPECT_TRUE(page.contains(QStringLiteral("Overview"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("Changes: 1"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("Lonely"))) << page.toStdString();
}

TEST_F(RouteCommandTest, NoRouteSaysWhyAndTheScreenStaysOpen) {
  // Each case gives the two ends, whether Blue Line is switched off, and the full error text
  // expected; the third case shows both reasons joined by a newline.
  const struct {
    const char* start;
    const char* end;
    bool avoidBlue;
    const char* message;
  } cases[] = {
      {"Harbour", "Harbour", false,
       "Sorry, unable to find a route.\n"
       "Start and End points are the same."},
      {"Central", "Lonely", true,
       "Sorry, unable to find a route.\n"
       "Warning, some services are disabled."},
      {"Lonely", "Lonely", true,
       "Sorry, unable to find a route.\n"
       "Start and End points are the same.\n"
       "Warning, some services are disabled."},
  };
  StartOnTown();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The counters are reset so each case counts only its own message and beep.
    ui_.messages.clear();
    ui_.beeps = 0;
    // Every line's flag is rewritten each round, so an avoid left from an earlier case is cleared.
    for (Line* line = map_->firstLine; line; line = line->next) {
      line->avoided = c.avoidBlue && ToUtf8(line->name) == "Blue Line";
    }
    bool open = false;
    const int result = Route([&](RouteSettingsScreen& screen) {
      Pick(screen.startList(), QString::fromUtf8(c.start));
      Pick(screen.endList(), QString::fromUtf8(c.end));
      screen.Command(IDM_OK);  // the title-bar OK searches too
      // Checked straight after the failed search: the title is still the screen's own, so the
      // screen did not close.
      open = window_->windowTitle() == QStringLiteral("Route Settings");
      // The failed search leaves the screen open, so Cancel is needed to end it.
      screen.Command(IDM_ROUTE_MODE_CANCEL);
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, c.message);
    EXPECT_EQ(ui_.messages[0].title, "Error");
    // Exactly one beep goes with the message.
    EXPECT_EQ(ui_.beeps, 1);
    EXPECT_FALSE(map_->routeValid);
    EXPECT_FALSE(window_->state().viewFlags & VF_ROUTE_MODE);
  }
}

TEST_F(RouteCommandTest, ServicesSwitchLinesOnAndOffForTheSearch) {
  StartOnTown();
  std::vector<QColor> colours;
  QStringList names;
  const int result = Route(
      [&](RouteSettingsScreen& screen) {
        Pick(screen.startList(), QStringLiteral("Central"));
        Pick(screen.endList(), QStringLiteral("Lonely"));
        // Select opens the services screen; its first round here is a Cancel, yet the unchecked
        // box still counts.
        screen.selectButton()->click();  // clears Blue Line
        EXPECT_EQ(window_->windowTitle(), QStringLiteral("Route Settings"));
        EXPECT_EQ(screen.servicesCount()->text(), QStringLiteral("1/2"));
        // With Blue Line off there is no route: Forward reports the disabled services and the
        // screen stays open.
        Press(screen, IDM_ROUTE_FORWARD);
        ASSERT_EQ(ui_.messages.size(), 1u);
        EXPECT_NE(ui_.messages[0].text.find("Warning, some services are disabled."),
                  std::string::npos);
        screen.selectButton()->click();  // All Off
        EXPECT_EQ(screen.servicesCount()->text(), QStringLiteral("0/2"));
        screen.selectButton()->click();  // All On
        EXPECT_EQ(screen.servicesCount()->text(), QStringLiteral("2/2"));
        // With all lines on again, this Forward succeeds and ends the screen with 1.
        Press(screen, IDM_ROUTE_FORWARD);
      },
      [&, round = 0](ServicesScreen& services) mutable {
        QListWidget* list = services.list();
        switch (round++) {
          case 0:
            for (int i = 0; i < list->count(); ++i) {
              QListWidgetItem* item = list->item(i);
              names << item->text();
              EXPECT_EQ(item->checkState(), Qt::Checked);
              // Each icon is drawn at the list's icon size and its centre pixel is sampled, giving
              // each line's colour.
              const QImage picture = item->icon().pixmap(list->iconSize()).toImage();
              colours.push_back(picture.pixelColor(picture.width() / 2, picture.height() / 2));
            }
            // Item 0 is Blue Line, as the names collected above show.
            list->item(0)->setCheckState(Qt::Unchecked);
            Press(services, IDM_CANCEL);
            break;
          case 1:
            EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
            // All Off, then OK applies it: the count reads 0/2 afterwards.
            Press(services, IDM_ALL_OFF);
            services.Command(IDM_OK);
            break;
          default:
            Press(services, IDM_ALL_ON);
            services.reject();  // Escape applies the boxes as Close does
            break;
        }
      });
  EXPECT_EQ(servicesTitle_, QStringLiteral("Services"));
  EXPECT_EQ(names, QStringList({"Blue Line", "Red Line"}));
  EXPECT_EQ(colours, (std::vector<QColor>{QColor(0, 0, 255), QColor(255, 0, 0)}));
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(window_->state().viewFlags & VF_ROUTE_MODE);
  for (const Line* line = map_->firstLine; line; line = line->next) EXPECT_FALSE(line->avoided);
}

TEST_F(RouteCommandTest, AvoidingALineFindsTheWayWithoutIt) {
  // Adds the red line's direct trip to Central, giving the second search another way to Lonely.
  StartOnTown(kRedShortcut);
  const auto centralToLonely = [](RouteSettingsScreen& screen) {
    Pick(screen.startList(), QStringLiteral("Central"));
    Pick(screen.endList(), QStringLiteral("Lonely"));
    Press(screen, IDM_ROUTE_FORWARD);
  };
  // The quick way: red, then blue.
  ASSERT_EQ(Route(centralToLonely), 1);
  QString page = window_->pane()->toPlainText();
  EXPECT_TRUE(page.contains(QStringLiteral("Changes: 1"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("Blue Line"))) << page.toStdString();
  // Route mode is left so the second Route command starts from the plain map.
  window_->SetRouteMode(false);

  const int result = Route(
      [&](RouteSettingsScreen& screen) {
        screen.selectButton()->click();
        centralToLonely(screen);
      },
      [](ServicesScreen& services) {
        const auto blue = services.list()->findItems(QStringLiteral("Blue Line"), Qt::MatchExactly);
        ASSERT_EQ(blue.size(), 1);
        blue.first()->setCheckState(Qt::Unchecked);
        // Cancel applies the unchecked box, as in the previous test.
        Press(services, IDM_CANCEL);
      });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(ui_.messages.empty());
  page = window_->pane()->toPlainText();
  // Without Blue Line the search takes the red line straight through: 60 minutes and no change.
  EXPECT_TRUE(page.contains(QStringLiteral("Time: 60 minutes"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("Changes: 0"))) << page.toStdString();
  EXPECT_FALSE(page.contains(QStringLiteral("Blue Line"))) << page.toStdString();
}

TEST_F(RouteCommandTest, AnotherVariantReloadsTheMapAndItsStops) {
  StartOnTown();
  window_->state().selectedLocation = Named("Central");
  // The selection is kept to show that picking the loaded variant leaves it alone.
  Location* selected = window_->state().selectedLocation;
  QStringList stops;
  QString count;
  const int result = Route([&](RouteSettingsScreen& screen) {
    Pick(screen.variantList(), QStringLiteral("Weekday"));  // already loaded: no reload
    EXPECT_EQ(window_->state().selectedLocation, selected);
    // Picking Sunday reloads the map: the stop lists are rebuilt and the selection is cleared.
    Pick(screen.variantList(), QStringLiteral("Sunday"));
    stops = Texts(screen.startList());
    count = screen.servicesCount()->text();
    Pick(screen.startList(), QStringLiteral("Museum"));  // the reload left no start
    Pick(screen.endList(), QStringLiteral("Park"));
    Press(screen, IDM_ROUTE_FORWARD);
  });
  EXPECT_TRUE(ui_.messages.empty());
  // Zero wait depth shows the reload ended every wait it began.
  EXPECT_EQ(ui_.waitDepth, 0);
  // The same map object is reloaded in place, not replaced.
  ASSERT_EQ(window_->state().currentMap, map_);
  EXPECT_TRUE(map_->imagesLoaded);
  ASSERT_NE(map_->flowSet, nullptr);
  EXPECT_EQ(ToUtf8(map_->flowSet->name), "Sunday");
  EXPECT_EQ(stops, QStringList({"Museum", "Park"}));
  EXPECT_EQ(count, QStringLiteral("2/2"));
  EXPECT_EQ(window_->state().selectedLocation, nullptr);
  EXPECT_EQ(map_->startLocation, Named("Museum"));
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(map_->routeValid);
}

TEST_F(RouteCommandTest, FailedReloadLeavesNoMap) {
  StartOnTown();
  // Without its file the map cannot be reloaded when another variant is picked.
  std::filesystem::remove(maps_.File("a/town.kzm"));
  const int result = Route(
      [&](RouteSettingsScreen& screen) { Pick(screen.variantList(), QStringLiteral("Sunday")); });
  EXPECT_EQ(result, 0);
  // The failure leaves no current map, a title without a map name, one error box and no route
  // mode.
  EXPECT_EQ(window_->state().currentMap, nullptr);
  EXPECT_FALSE(map_->imagesLoaded);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].title, "Error - Load Map Failed");
  EXPECT_EQ(ui_.messages[0].icon, MessageIcon::kError);
  EXPECT_FALSE(ui_.messages[0].text.empty());
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Mivo"));
  EXPECT_EQ(ui_.waitDepth, 0);
  EXPECT_FALSE(window_->state().viewFlags & VF_ROUTE_MODE);
}

}  // namespace
