// The User Locations screen on a map without any: adding, renaming, notes, deleting,
// going to a place and marking one with a tap, and the file written on closing.
#include "userlocations/user_locations_screen.h"

#include <filesystem>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "app/map_widget.h"
#include "support/viewer_map.h"
#include "userlocations/user_locations_format.h"
#include "viewer/commands.h"
#include "viewer/view_flags.h"
#include "viewer_fixture.h"

namespace {

class UserLocationsScreenTest : public MainWindowTest {
 protected:
  CMap& Open() {
    WriteViewerMap(maps_, "a", "town", "Town");
    Start([](SelectMapScreen& screen) { screen.Command(IDM_OK_BUTTON); });
    return *window_->state().currentMap;
  }
  // Runs the command with `act` working the screen; returns the screen's end code.
  int Run(const std::function<void(UserLocationsScreen&)>& act) {
    window_->runScreen = [&](Screen& screen) {
      auto& locations = static_cast<UserLocationsScreen&>(screen);
      act(locations);
      return locations.result();
    };
    window_->Command(IDM_USER_LOCATIONS);
    return window_->state().lastDialogResult;
  }
  static QStringList Names(const UserLocationsScreen& screen) {
    QStringList names;
    for (int i = 0; i < screen.list()->count(); ++i) names << screen.list()->item(i)->text();
    return names;
  }
  std::string UserFile() const { return maps_.File("a/town.usl"); }
  // The places as the file holds them: read back into the model.
  static const Location* ReadBack(CMap& map) {
    map.ReleaseUserLocations();
    EXPECT_EQ(map.LoadUserLocations(), 1);
    return map.userCategory ? map.userCategory->firstLocation : nullptr;
  }
};

TEST_F(UserLocationsScreenTest, NewNamedAndNotedPlacesAreSortedAndWrittenOnClosing) {
  CMap& map = Open();
  const MapPoint centre = map.view->GetViewCentre();
  Run([&](UserLocationsScreen& screen) {
    EXPECT_EQ(screen.list()->count(), 0);
    EXPECT_FALSE(screen.nameBox()->isEnabled());
    EXPECT_FALSE(screen.notesBox()->isEnabled());
    screen.Command(IDM_NEW_LOCATION);
    EXPECT_EQ(screen.nameBox()->text(), QStringLiteral("New location..."));
    EXPECT_EQ(screen.nameBox()->selectedText(), QStringLiteral("New location..."));
    EXPECT_EQ(screen.notesBox()->toPlainText(), QStringLiteral("Notes..."));
    QTest::keyClicks(screen.nameBox(), "Zoo");  // replaces the made-up name
    screen.Command(IDM_NEW_LOCATION);
    QTest::keyClicks(screen.nameBox(), "Aquarium");
    screen.notesBox()->setPlainText(QStringLiteral("Fish, and more fish"));
    EXPECT_EQ(Names(screen), QStringList({"Aquarium", "Zoo"}));
    EXPECT_EQ(screen.list()->currentItem()->text(), QStringLiteral("Aquarium"));
    screen.Command(IDM_CLOSE);
  });
  EXPECT_EQ(map.CountUserLocations(), 2);
  const Location* zoo = map.userCategory->firstLocation;
  ASSERT_NE(zoo, nullptr);
  EXPECT_EQ(ToUtf8(zoo->name), "Zoo");
  EXPECT_EQ(zoo->x(), centre.x);
  EXPECT_EQ(zoo->y(), centre.y);
  ASSERT_TRUE(std::filesystem::exists(UserFile()));
  zoo = ReadBack(map);
  ASSERT_NE(zoo, nullptr);
  ASSERT_NE(zoo->next, nullptr);
  EXPECT_EQ(ToUtf8(zoo->next->details), "Fish, and more fish");

  // Opening again selects the map's selected place; deleting the last entry selects the
  // one above it, deleting the only one empties the list and removes the file.
  window_->SelectLocation(const_cast<Location*>(zoo));
  Run([&](UserLocationsScreen& screen) {
    EXPECT_EQ(screen.list()->currentItem()->text(), QStringLiteral("Zoo"));
    ui_.answer = false;  // asked first: No keeps it
    screen.Command(IDM_DELETE_LOCATION);
    EXPECT_EQ(screen.list()->count(), 2);
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions[0].text, "Delete \"Zoo\"? It cannot be brought back.");
    ui_.answer = true;
    screen.Command(IDM_DELETE_LOCATION);
    EXPECT_EQ(screen.list()->currentItem()->text(), QStringLiteral("Aquarium"));
    EXPECT_EQ(window_->state().selectedLocation, nullptr);
    screen.Command(IDM_DELETE_LOCATION);
    EXPECT_EQ(screen.list()->count(), 0);
    EXPECT_FALSE(screen.nameBox()->isEnabled());
    screen.Command(IDM_CLOSE);
  });
  EXPECT_FALSE(std::filesystem::exists(UserFile()));
  // Goto with nothing listed ends with 0.
  EXPECT_EQ(Run([](UserLocationsScreen& screen) { screen.Command(IDM_GOTO); }), 0);
}

// Each box has a visible caption before it (left or above) that is its buddy, and the
// same accessible name; the boxes keep their order.
TEST_F(UserLocationsScreenTest, EachBoxIsCaptioned) {
  Open();
  Run([&](UserLocationsScreen& screen) {
    screen.show();
    const struct {
      QWidget* box;
      const char* caption;
    } boxes[] = {{screen.nameBox(), "Name"}, {screen.notesBox(), "Notes"},
                 {screen.list(), "Places on this map"}};
    int previousTop = -1;
    for (const auto& [box, caption] : boxes) {
      SCOPED_TRACE(caption);
      EXPECT_EQ(box->accessibleName(), QString::fromUtf8(caption));
      EXPECT_GT(box->y(), previousTop);
      previousTop = box->y();
      const QLabel* label = nullptr;
      for (const QLabel* candidate : screen.findChildren<QLabel*>()) {
        if (candidate->buddy() == box) label = candidate;
      }
      ASSERT_NE(label, nullptr);
      EXPECT_TRUE(label->isVisible());
      EXPECT_EQ(label->text().remove(u'&'), QString::fromUtf8(caption));
      const QRect at = label->geometry();
      EXPECT_TRUE(at.right() < box->x() || at.bottom() < box->y())
          << at.x() << "," << at.y() << " box " << box->x() << "," << box->y();
    }
    screen.hide();
    screen.Command(IDM_CLOSE);
  });
}

// A new place's made-up notes go when the rider types into the box, clicked or tabbed
// into, as its made-up name does; notes of the rider's own are kept.
TEST_F(UserLocationsScreenTest, TypingIntoANewPlacesNotesReplacesTheMadeUpNotes) {
  Open();
  Run([&](UserLocationsScreen& screen) {
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QPlainTextEdit* notes = screen.notesBox();
    screen.Command(IDM_NEW_LOCATION);
    QTest::keyClicks(screen.nameBox(), "Aunt");
    QTest::mouseClick(notes->viewport(), Qt::LeftButton, {}, QPoint(40, 5));
    QCoreApplication::processEvents();
    QTest::keyClicks(notes, "By the gate");
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("By the gate"));
    screen.Command(IDM_NEW_LOCATION);
    QTest::keyClicks(screen.nameBox(), "Bar");
    QTest::keyClick(screen.nameBox(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(notes->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    QTest::keyClicks(notes, "Upstairs");
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Upstairs"));
    // Back at Aunt's, her notes stay and typing adds to them.
    screen.list()->setCurrentRow(0);
    screen.nameBox()->setFocus();
    QTest::mouseClick(notes->viewport(), Qt::LeftButton, {}, QPoint(200, 5));
    QCoreApplication::processEvents();
    QTest::keyClicks(notes, "!");
    EXPECT_TRUE(notes->toPlainText().startsWith(QStringLiteral("By the gate"))) << notes->toPlainText().toStdString();
    screen.hide();
    screen.Command(IDM_CLOSE);
  });
}

TEST_F(UserLocationsScreenTest, TypingInsideANameKeepsTheCaretTheTextAndTheUndo) {
  CMap& map = Open();
  Location* zoo = map.AddUserLocation(u"Zoo", u"", 1, 1);
  map.AddUserLocation(u"Aquarium", u"", 2, 2);
  window_->SelectLocation(zoo);
  Run([&](UserLocationsScreen& screen) {
    QLineEdit* name = screen.nameBox();
    ASSERT_EQ(name->text(), QStringLiteral("Zoo"));
    name->setCursorPosition(1);
    QTest::keyClicks(name, "xy");
    EXPECT_EQ(name->text(), QStringLiteral("Zxyoo"));
    EXPECT_EQ(name->cursorPosition(), 3);
    EXPECT_EQ(ToUtf8(zoo->name), "Zxyoo");
    EXPECT_EQ(Names(screen), QStringList({"Aquarium", "Zxyoo"}));

    // A name that moves the entry to another place in the list keeps the edit going.
    name->setCursorPosition(0);
    QTest::keyClicks(name, "Aa");
    EXPECT_EQ(name->text(), QStringLiteral("AaZxyoo"));
    EXPECT_EQ(name->cursorPosition(), 2);
    EXPECT_EQ(Names(screen), QStringList({"AaZxyoo", "Aquarium"}));
    EXPECT_EQ(screen.list()->currentItem()->text(), QStringLiteral("AaZxyoo"));
    EXPECT_TRUE(name->isUndoAvailable());
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(name->text(), QStringLiteral("Zxyoo"));
    EXPECT_EQ(ToUtf8(zoo->name), "Zxyoo");
    screen.Command(IDM_CLOSE);
  });
}

TEST_F(UserLocationsScreenTest, PlacesSortWithoutRegardToCaseOrAccents) {
  CMap& map = Open();
  for (const char16_t* name : {u"Yard", u"banana stand", u"\u00C9tang", u"apple"}) {
    ASSERT_NE(map.AddUserLocation(name, u"", 1, 1), nullptr);
  }
  Run([&](UserLocationsScreen& screen) {
    EXPECT_EQ(Names(screen), QStringList({"apple", "banana stand", "\u00C9tang", "Yard"}));
    screen.Command(IDM_CLOSE);
  });
}

TEST_F(UserLocationsScreenTest, GotoCentresAndMarkPlacesThePlaceWithTheNextTap) {
  CMap& map = Open();
  window_->Command(IDM_ZOOM_IN);
  Location* museum = map.AddUserLocation(u"Museum", u"", 30, 40);
  ASSERT_NE(museum, nullptr);
  EXPECT_EQ(Run([](UserLocationsScreen& screen) { screen.Command(IDM_GOTO); }), 1);
  EXPECT_EQ(window_->state().selectedLocation, museum);
  EXPECT_EQ(map.chosenLocation, museum);
  MapPoint shown{30, 40};
  EXPECT_TRUE(map.view->PictureToWindow(&shown));

  QStringList statuses;
  window_->wait = [&](int) { statuses << window_->mapWidget()->statusText(); };
  EXPECT_EQ(Run([](UserLocationsScreen& screen) { screen.Command(IDM_MARK_LOCATION); }), 2);
  EXPECT_TRUE(window_->state().viewFlags & VF_PLACE_USER_LOCATION);
  EXPECT_EQ(statuses, QStringList({" Tap to locate "}));
  MapPoint target{150, 120};
  ASSERT_TRUE(map.view->PictureToWindow(&target));
  window_->PenDown(target);
  window_->PenUp(target);
  EXPECT_FALSE(window_->state().viewFlags & VF_PLACE_USER_LOCATION);
  EXPECT_EQ(museum->x(), 150);
  EXPECT_EQ(museum->y(), 120);
  const Location* stored = ReadBack(map);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(ToUtf8(stored->name), "Museum");
  EXPECT_EQ(stored->x(), 150);
  EXPECT_EQ(stored->y(), 120);
}

// A save that fails, on closing the screen or after placing a place with a tap, is told
// in a message box (the file's path cannot be replaced: a folder stands there).
TEST_F(UserLocationsScreenTest, AFailedSaveIsReported) {
  CMap& map = Open();
  std::filesystem::create_directories(UserFile());
  const std::string expected =
      "Could not save " + UserFile() + ": not a file that can be saved to";
  Run([](UserLocationsScreen& screen) {
    screen.Command(IDM_NEW_LOCATION);
    screen.Command(IDM_MARK_LOCATION);
  });
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].title, "Error - Save Failed");
  EXPECT_EQ(ui_.messages[0].text, expected);
  MapPoint target = map.view->GetViewCentre();  // in view, whatever the view is
  ASSERT_TRUE(map.view->PictureToWindow(&target));
  window_->PenDown(target);
  window_->PenUp(target);
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[1].text, expected);
}

// A places file too large to be read is the user's: places added beside it are not
// saved over it, and closing the screen says so.
TEST_F(UserLocationsScreenTest, AFileThatWasNotReadIsNotSavedOverAndThatIsSaid) {
  CMap& map = Open();
  std::filesystem::resize_file(maps_.Write("a/town.usl", ""), usl::kMaxFileBytes + 1);
  ASSERT_EQ(map.LoadUserLocations(), 0);
  Run([](UserLocationsScreen& screen) {
    screen.Command(IDM_NEW_LOCATION);
    screen.Command(IDM_OK);
  });
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].title, "Error - Save Failed");
  EXPECT_EQ(ui_.messages[0].text, "Could not save " + UserFile() +
                                      ": the file there could not be read, so it is left as it is");
  EXPECT_EQ(std::filesystem::file_size(UserFile()), usl::kMaxFileBytes + 1);
}

TEST_F(UserLocationsScreenTest, FiftyPlacesAreTheMost) {
  CMap& map = Open();
  for (int i = 0; i < 50; ++i) ASSERT_NE(map.AddUserLocation(u"Place", u"", i, i), nullptr);
  Run([](UserLocationsScreen& screen) {
    screen.Command(IDM_NEW_LOCATION);
    screen.Command(IDM_CLOSE);
  });
  EXPECT_EQ(ui_.beeps, 1);
  EXPECT_EQ(map.CountUserLocations(), 50);
}

}  // namespace
