// The answers beyond one route in the viewer: the reach map, the meeting place, the
// other answer in route mode, and typing a station's name into the journey's lists.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/answer_overlay.h"
#include "app/info_pane.h"
#include "app/map_overlays.h"
#include "app/menu_bar.h"
#include "app/place_completer.h"
#include "app/station_labels.h"
#include "database/map.h"
#include "journey/route_frame.h"
#include "journey/route_search.h"
#include "journey/route_walk.h"
#include "support/viewer_map.h"
#include "viewer/commands.h"
#include "viewer/route_marks.h"
#include "viewer/view_flags.h"
#include "viewer_fixture.h"

namespace {

// An hour's ride from Central straight to Lonely beside the quick way with a change.
const char kRedShortcut[] = "<Glue>\nWeekday\n20,1,1,,50,600,20,4\n</Glue>\n";

class AnswersTest : public MainWindowTest {
 protected:
  CMap& Open() {
    WriteViewerMap(maps_, "a", "town", "Town", kRedShortcut);
    Start([](SelectMapScreen& screen) { screen.Command(IDM_OK); });
    return *window_->state().currentMap;
  }
  const AnswerOverlay* Overlay() const { return window_->state().answerOverlay.get(); }
  QString Pane() const { return window_->pane()->toPlainText(); }
};

TEST_F(AnswersTest, ReachMapColoursTheStationsAndLeavesAgain) {
  CMap& map = Open();
  window_->SelectLocation(Named("Central"));
  const MapPoint park = WindowPointOf(Named("North Park, East"));
  const uint32_t plain = Pixel(park.x, park.y);
  window_->Command(IDM_REACH_MAP);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(Overlay()->IsReachFrom(Named("Central")));
  // North Park is 2 minutes away: the nearest band's colour, not the picture's.
  EXPECT_EQ(Pixel(park.x, park.y), Rgb(0, 150, 60));
  // Asked again from the same station, the plain map is back; Escape leaves as well.
  window_->Command(IDM_REACH_MAP);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(Pixel(park.x, park.y), plain);
  window_->Command(IDM_REACH_MAP);
  EXPECT_TRUE(window_->Key(Qt::Key_Escape));
  EXPECT_EQ(Overlay(), nullptr);
  // A station no line serves has no reach map.
  window_->SelectLocation(Named("Museum"));
  const int beeps = ui_.beeps;
  window_->Command(IDM_REACH_MAP);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(ui_.beeps, beeps + 1);
  (void)map;
}

TEST(ReachBands, Limits) {
  const struct {
    int minutes, band;
  } kCases[] = {{0, 0}, {10, 0}, {11, 1}, {20, 1}, {30, 2}, {31, 3}, {45, 3}, {60, 4}, {61, 5}};
  for (const auto& c : kCases) EXPECT_EQ(ReachBand(c.minutes), c.band) << c.minutes;
}

TEST_F(AnswersTest, MeetingPlaceIsSelectedWithBothTimes) {
  CMap& map = Open();
  map.startLocation = Named("Central");
  map.endLocation = Named("Lonely");
  window_->Command(IDM_MEETING_PLACE);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(Overlay()->IsMeeting());
  // Nothing leaves Lonely: they meet there, 14 minutes' ride for the one from Central.
  EXPECT_EQ(window_->state().selectedLocation, Named("Lonely"));
  EXPECT_TRUE(Pane().contains(QStringLiteral("Lonely")));
  window_->Command(IDM_MEETING_PLACE);
  EXPECT_EQ(Overlay(), nullptr);
  // Without an end there is nobody to meet.
  map.endLocation = nullptr;
  const int beeps = ui_.beeps;
  window_->Command(IDM_MEETING_PLACE);
  EXPECT_EQ(ui_.beeps, beeps + 1);
}

// On New York they meet at Delancey St-Essex St, among close names (Bowery, Franklin St,
// its own): the box goes where it covers none, at the opening view and closer in.
TEST_F(AnswersTest, TheMeetingBoxCoversNoStationName) {
  qputenv("MIVO_MAPS", MIVO_SAMPLE_MAPS);
  Start([](SelectMapScreen& screen) {
    const auto found = screen.list()->findItems(QStringLiteral("New York City Subway"),
                                                Qt::MatchExactly);
    if (!found.isEmpty()) screen.list()->setCurrentItem(found[0]);
    screen.Command(IDM_OK);
  });
  CMap* map = window_->state().currentMap;
  if (map == nullptr || ToUtf8(map->mapName) != "New York City Subway")
    GTEST_SKIP() << "no New York sample map";
  window_->resize(1088, 680);
  map->startLocation = Named("Broadway-Lafayette St");
  map->endLocation = Named("York St");
  window_->Command(IDM_MEETING_PLACE);
  ASSERT_NE(Overlay(), nullptr);
  ASSERT_EQ(window_->state().selectedLocation, Named("Delancey St-Essex St"));
  for (int closer = 0; closer < 2; ++closer) {
    if (closer) map->view->ZoomIn();
    std::lock_guard<std::mutex> lock(CImage::BufferMutex());
    OverlayCanvas canvas(CImage::Buffer(), map->view->GetZoomPercent(), 1);
    const QRect box = Overlay()->MeetingBox(*map, canvas);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(canvas.image().rect().contains(box));
    for (const PlacedLabel& label : StationLabelLayout(*map, canvas).names) {
      int32_t x, y;
      if (!VisibleInWindow(*map, label.picture.x, label.picture.y, &x, &y)) continue;
      const QRect name(x + label.dx, y + label.dy, label.sprite->width, label.sprite->height);
      EXPECT_FALSE(name.intersects(box))
          << ToUtf8(label.location->name) << " covered at " << map->view->GetZoomPercent() << " %";
    }
  }
}

// The answer switch is text among pictures: it must show its outline before the pointer
// finds it, not only on hover.
TEST(RouteBar, TheAnswerSwitchIsOutlinedBeforeItIsHovered) {
  MenuBar bar(BarKind::kRoute, [](int) {}, nullptr);
  bar.ShowCommand(IDM_ROUTE_OTHER_ANSWER, true);
  bar.ActionOf(IDM_ROUTE_OTHER_ANSWER)->setText(QString::fromUtf16(kShowFewestChangesText));
  bar.show();
  QCoreApplication::processEvents();
  QToolButton* button = nullptr;
  for (QToolButton* candidate : bar.findChildren<QToolButton*>()) {
    if (candidate->defaultAction() == bar.ActionOf(IDM_ROUTE_OTHER_ANSWER)) button = candidate;
  }
  ASSERT_NE(button, nullptr);
  ASSERT_FALSE(button->underMouse());
  const QImage picture = button->grab().toImage();
  const QColor barColour = bar.palette().color(QPalette::Window);
  // The middle of each edge is outline, not the bar showing through.
  for (QPoint edge : {QPoint(0, picture.height() / 2), QPoint(picture.width() - 1, picture.height() / 2),
                      QPoint(picture.width() / 2, 0), QPoint(picture.width() / 2, picture.height() - 1)}) {
    EXPECT_NE(picture.pixelColor(edge), barColour) << edge.x() << "," << edge.y();
  }
}

TEST_F(AnswersTest, RouteModeSwitchesToTheOtherAnswerAndBack) {
  CMap& map = Open();
  map.startLocation = Named("Central");
  map.endLocation = Named("Lonely");
  ASSERT_EQ(FindRoute(map, kQuickestRoute), 1);
  window_->SetRouteMode(true);
  BuildRouteMarks(map, nullptr);
  ResetStep(map);
  FrameRoute(map, window_->state().viewFlags, 1);
  window_->RefreshView();
  EXPECT_TRUE(Pane().contains(QStringLiteral(
      "Fewest changes: 60 minutes, 0 changes: 46 minutes longer, one change fewer")))
      << Pane().toStdString();

  // The route bar offers the other answer by name; its button switches.
  MenuBar& bar = *window_->routeBar();
  ASSERT_TRUE(bar.IsCommandShown(IDM_ROUTE_OTHER_ANSWER));
  QAction* other = bar.ActionOf(IDM_ROUTE_OTHER_ANSWER);
  EXPECT_EQ(other->text(), QStringLiteral("Fewest Changes"));
  other->trigger();
  EXPECT_EQ(other->text(), QStringLiteral("Quickest"));
  EXPECT_EQ(RouteEndNode(map)->bestChanges, 0);
  EXPECT_TRUE(window_->state().viewFlags & VF_ROUTE_OVERVIEW);
  EXPECT_TRUE(Pane().contains(
      QStringLiteral("Quickest: 14 minutes, 1 change: 46 minutes shorter, one change more")));
  EXPECT_TRUE(window_->Key(Qt::Key_A));  // the key posts the same command
  QCoreApplication::processEvents();
  EXPECT_EQ(RouteEndNode(map)->bestChanges, 1);

  // A journey with one answer has nothing to switch to: no button.
  window_->Command(IDM_ROUTE_MODE_CANCEL);
  map.endLocation = Named("Harbour");
  ASSERT_EQ(FindRoute(map, kQuickestRoute), 1);
  window_->SetRouteMode(true);
  EXPECT_FALSE(bar.IsCommandShown(IDM_ROUTE_OTHER_ANSWER));
}

TEST(PlaceCompleter, OffersForgivingMatchesAndSelectsThePick) {
  QComboBox list;
  for (const char* name : {"Central", "Harbour", "Lonely", "North Park, East"})
    list.addItem(QString::fromUtf8(name));
  int activated = -1;
  QObject::connect(&list, &QComboBox::activated, [&](int index) { activated = index; });
  PlaceCompleter* completer = MakeTypeable(&list);
  EXPECT_EQ(MakeTypeable(&list), completer);  // made once, refilled after

  EXPECT_EQ(completer->Offered(QStringLiteral("north park east")), std::vector<int>{3});
  EXPECT_EQ(completer->Offered(QStringLiteral("lonley")), std::vector<int>{2});
  EXPECT_EQ(completer->Offered(QStringLiteral("park")), std::vector<int>{3});
  list.lineEdit()->setFocus();
  QTest::keyClicks(list.lineEdit(), QStringLiteral("zzzz"));
  EXPECT_EQ(completer->Shown(), QStringList{QString::fromUtf16(kNoPlacesMatch)});

  list.lineEdit()->clear();
  QTest::keyClicks(list.lineEdit(), QStringLiteral("harbor"));
  EXPECT_EQ(completer->Shown(), QStringList{QStringLiteral("Harbour")});
}

}  // namespace
