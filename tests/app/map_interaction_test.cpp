// The pen, keys, timers and GPS commands on the map window, and following a link to a
// related map and back.
#include <QTest>
#include <gtest/gtest.h>

#include "app/info_pane.h"
#include "app/map_widget.h"
#include "app/menu_bar.h"
#include "app/window_timers.h"
#include "gps/gps_receiver.h"
#include "support/pseudo_terminal.h"
#include "support/viewer_map.h"
#include "viewer/commands.h"
#include "viewer/view_flags.h"
#include "viewer_fixture.h"

namespace {

MapPoint Offset(MapPoint p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

class MapInteractionTest : public MainWindowTest {
 protected:
  // Opens the first map at 200 %, where the picture is larger than the window.
  CMap& OpenZoomed(const std::string& sections = "") {
    WriteViewerMap(maps_, "a", "town", "Town", sections);
    Start([](SelectMapScreen& screen) {
      screen.list()->setCurrentItem(screen.list()->findItems("Town", Qt::MatchExactly).first());
      screen.Command(IDM_OK_BUTTON);
    });
    CMap* map = window_->state().currentMap;
    EXPECT_NE(map, nullptr);
    EXPECT_EQ(ToUtf8(map->mapName), "Town");
    window_->Command(IDM_ZOOM_IN);
    EXPECT_EQ(map->view->GetZoomPercent(), 200);
    return *map;
  }

  void Tap(MapPoint at, int dx = 0, int dy = 0) {
    window_->PenDown(at);
    if (dx || dy) {
      window_->PenMove(at);  // the first move is never a drag
      window_->PenMove(Offset(at, dx, dy));
    }
    window_->PenUp(Offset(at, dx, dy));
  }

  uint32_t flags() const { return window_->state().viewFlags; }
};

// Also run at QT_SCALE_FACTOR=2 (tests.cmake), where device pixels are twice as many.
TEST_F(MapInteractionTest, TapSlopAndKeyScrollCountInTheUsersPixels) {
  CMap& map = OpenZoomed();
  const qreal ratio = window_->mapWidget()->devicePixelRatioF();
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
    ASSERT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
  }
  const int slop = static_cast<int>(std::lround(6 * ratio));
  Location* central = Named("Central");
  const MapPoint at = WindowPointOf(central);
  // A pen wobbling within 6 of the user's pixels: still a tap.
  window_->PenDown(at);
  window_->PenMove(at);
  window_->PenMove(Offset(at, slop, 0));
  window_->PenMove(Offset(at, slop, -slop));
  window_->PenMove(Offset(at, -slop, slop));
  window_->PenUp(Offset(at, -slop, slop));
  EXPECT_EQ(window_->state().selectedLocation, central);

  // An arrow key moves the map as far for the user at any scale: 10 steps of 2 picture
  // pixels, at 400 % here, where the picture is wider than the window at 2x too.
  window_->Command(IDM_ZOOM_IN);
  const MapPoint centre = map.view->GetViewCentre();
  MapPoint before = centre, after = centre;
  ASSERT_TRUE(map.view->PictureToWindow(&before));
  EXPECT_TRUE(window_->Key(Qt::Key_Right));
  ASSERT_TRUE(map.view->PictureToWindow(&after));
  EXPECT_EQ(before.x - after.x, std::lround(80 * ratio));
  EXPECT_EQ(after.y, before.y);
}

TEST_F(MapInteractionTest, ShortTapsSelectAndMovesBeyondSixPixelsDrag) {
  CMap& map = OpenZoomed();
  Location* central = Named("Central");
  const MapPoint at = WindowPointOf(central);

  Tap(Offset(at, 4, 4), 6, -6);  // 6 pixels: still a tap
  EXPECT_EQ(window_->state().selectedLocation, central);
  EXPECT_TRUE(window_->pane()->toPlainText().contains(QStringLiteral("Central")));
  EXPECT_FALSE(window_->state().clickTimerRunning);
  EXPECT_FALSE(window_->timers().Running(kClickTimer));

  // 7 pixels leaves the tap behind without scrolling; the next move drags the grabbed
  // picture point along under the pen (at 400 %, with room to move both ways).
  window_->Command(IDM_ZOOM_IN);
  const MapPoint centreBefore = map.view->GetViewCentre();
  MapPoint grabbed = at;
  map.view->WindowToPicture(&grabbed);
  window_->PenDown(at);
  window_->PenMove(at);
  window_->PenMove(Offset(at, 7, 0));
  EXPECT_EQ(map.view->GetViewCentre().x, centreBefore.x);
  const MapPoint dropped = Offset(at, 47, 30);
  window_->PenMove(dropped);
  EXPECT_TRUE(flags() & VF_SHOW_NAV_WINDOW);
  MapPoint under = dropped;
  map.view->WindowToPicture(&under);
  EXPECT_NEAR(under.x, grabbed.x, 1);
  EXPECT_NEAR(under.y, grabbed.y, 1);
  window_->PenUp(dropped);
  EXPECT_FALSE(flags() & VF_SHOW_NAV_WINDOW);  // gone when the drag ends
  EXPECT_EQ(window_->state().selectedLocation, central);  // a drag is no tap

  // Tapping where nothing is near clears the selection.
  window_->Command(IDM_ZOOM_OUT);
  window_->Command(IDM_ZOOM_OUT);
  MapPoint far{20, 290};
  ASSERT_TRUE(map.view->PictureToWindow(&far));
  Tap(far);
  EXPECT_EQ(window_->state().selectedLocation, nullptr);
}

TEST_F(MapInteractionTest, PressHeldUntilTheClickTimerFiresIsNoTap) {
  OpenZoomed();
  const MapPoint at = WindowPointOf(Named("Central"));
  window_->PenDown(at);
  EXPECT_TRUE(window_->timers().Running(kClickTimer));
  QTest::qWait(450);  // the real 300 ms timer
  EXPECT_FALSE(window_->state().clickTimerRunning);
  EXPECT_FALSE(window_->timers().Running(kClickTimer));
  EXPECT_TRUE(flags() & VF_SHOW_NAV_WINDOW);
  window_->PenUp(at);
  EXPECT_EQ(window_->state().selectedLocation, nullptr);
  EXPECT_FALSE(flags() & VF_SHOW_NAV_WINDOW);
}

TEST_F(MapInteractionTest, KeysScrollAndCycleTheZoomAndPenIsIgnoredInRouteMode) {
  CMap& map = OpenZoomed();
  window_->Command(IDM_ZOOM_IN);
  const MapPoint before = map.view->GetViewCentre();
  EXPECT_TRUE(window_->Key(Qt::Key_Right));
  EXPECT_TRUE(window_->Key(Qt::Key_Up));
  const MapPoint after = map.view->GetViewCentre();
  EXPECT_EQ(after.x - before.x, 20);  // 10 steps of 2 picture pixels
  EXPECT_EQ(after.y - before.y, -20);
  EXPECT_TRUE(flags() & VF_SHOW_NAV_WINDOW);
  EXPECT_FALSE(window_->Key(Qt::Key_A));
  for (int zoom : {800, 10}) {
    window_->Key(Qt::Key_Return);
    EXPECT_EQ(map.view->GetZoomPercent(), zoom);
  }

  window_->SetRouteMode(true);
  window_->Key(Qt::Key_Return);
  EXPECT_EQ(map.view->GetZoomPercent(), 10);
  window_->PenDown({10, 10});
  EXPECT_FALSE(window_->timers().Running(kClickTimer));
  window_->SetRouteMode(false);
}

TEST_F(MapInteractionTest, WheelZoomsAboutThePointerAndPlusMinusAboutTheMiddle) {
  CMap& map = OpenZoomed();
  const MapPoint central = WindowPointOf(Named("Central"));
  window_->WheelZoom(1, central);
  EXPECT_EQ(map.view->GetZoomPercent(), 400);
  const MapPoint after = WindowPointOf(Named("Central"));
  EXPECT_NEAR(after.x, central.x, 2);  // still under the pointer
  EXPECT_NEAR(after.y, central.y, 2);
  window_->WheelZoom(-2, central);
  EXPECT_EQ(map.view->GetZoomPercent(), 100);
  // The navigation window shows while the wheel turns and goes once it rests.
  EXPECT_TRUE(flags() & VF_SHOW_NAV_WINDOW);
  EXPECT_TRUE(window_->timers().Running(kWheelTimer));
  window_->Timer(kWheelTimer);
  EXPECT_FALSE(flags() & VF_SHOW_NAV_WINDOW);
  EXPECT_FALSE(window_->timers().Running(kWheelTimer));

  const MapPoint middle = map.view->GetViewCentre();
  EXPECT_TRUE(window_->Key(Qt::Key_Plus));
  EXPECT_EQ(map.view->GetZoomPercent(), 200);
  EXPECT_TRUE(window_->Key(Qt::Key_Minus));
  EXPECT_EQ(map.view->GetZoomPercent(), 100);
  EXPECT_EQ(map.view->GetViewCentre().x, middle.x);
  EXPECT_EQ(map.view->GetViewCentre().y, middle.y);
  EXPECT_FALSE(window_->Key(Qt::Key_Escape));  // not ours outside route mode
}

// A link area round North Park (200, 150) leads to the whole of "Harbour Town".
const std::string kLinkToHarbour =
    "<Related Maps>\n150,100,260,200,Harbour Town,0,0,400,300\n</Related Maps>\n";

TEST_F(MapInteractionTest, TapInALinkAreaLeadsForwardAndBackComesHome) {
  WriteViewerMap(maps_, "b", "harbour", "Harbour Town");
  CMap& town = OpenZoomed(kLinkToHarbour);
  Location* north = Named("North Park, East");

  // A location inside the area stays selected; Forward carries it over in proportion.
  Tap(WindowPointOf(north));
  EXPECT_EQ(window_->state().selectedLocation, north);
  EXPECT_TRUE(flags() & VF_LINK_ACTIVE);
  EXPECT_TRUE(window_->mainBar()->IsCommandEnabled(IDM_FORWARD));
  EXPECT_EQ(window_->state().linkTargetPoint.x, (200 - 150) * 400 / 110);
  EXPECT_EQ(window_->state().linkTargetPoint.y, (150 - 100) * 300 / 100);
  const MapPoint townCentre = town.view->GetViewCentre();

  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Town - Mivo"));
  window_->Command(IDM_FORWARD);
  CMap* harbour = window_->state().currentMap;
  ASSERT_NE(harbour, &town);
  EXPECT_EQ(ToUtf8(harbour->mapName), "Harbour Town");
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Harbour Town - Mivo"));
  EXPECT_TRUE(flags() & VF_CAN_GO_BACK);
  // The same station is on the other map: it stays selected there, in the middle.
  ASSERT_NE(window_->state().selectedLocation, nullptr);
  EXPECT_EQ(window_->state().selectedLocation, LocationNamed(*harbour, "North Park, East"));
  EXPECT_FALSE(flags() & VF_TAP_MARKER);
  EXPECT_EQ(harbour->view->GetViewCentre().x, 200);
  EXPECT_EQ(harbour->view->GetViewCentre().y, 150);

  window_->Command(IDM_BACK);
  ASSERT_EQ(window_->state().currentMap, &town);
  EXPECT_EQ(town.view->GetZoomPercent(), 200);
  EXPECT_EQ(town.view->GetViewCentre().x, townCentre.x);
  EXPECT_EQ(town.view->GetViewCentre().y, townCentre.y);
  EXPECT_TRUE(ui_.messages.empty());

  // A tap in the area whose nearest location (Park, 250, 200) lies outside it marks the
  // tapped point instead.
  MapPoint corner{255, 195};
  ASSERT_TRUE(town.view->PictureToWindow(&corner));
  Tap(corner);
  EXPECT_EQ(window_->state().selectedLocation, nullptr);
  EXPECT_TRUE(flags() & VF_LINK_ACTIVE);
  EXPECT_TRUE(flags() & VF_TAP_MARKER);
  EXPECT_EQ(window_->state().markerPoint.x, corner.x);
  EXPECT_EQ(window_->state().markerPoint.y, corner.y);

  // Nothing selected and a target area: Forward marks the point carried over.
  window_->Command(IDM_FORWARD);
  ASSERT_EQ(window_->state().currentMap, harbour);
  EXPECT_TRUE(flags() & VF_TAP_MARKER);
  EXPECT_EQ(window_->state().selectedLocation, nullptr);
  MapPoint carried{(255 - 150) * 400 / 110, (195 - 100) * 300 / 100};
  harbour->view->PictureToWindow(&carried);
  EXPECT_EQ(window_->state().markerPoint.x, carried.x);
  EXPECT_EQ(window_->state().markerPoint.y, carried.y);
}

TEST_F(MapInteractionTest, LinkWithoutTargetAreaSelectsThereAndMissingMapsAreNamed) {
  WriteViewerMap(maps_, "b", "harbour", "Harbour Town");
  // The Tower is on this map only, so Forward cannot carry it over.
  OpenZoomed(
      "<Locations>\n0,Sights,0,100,0,100,0\n40,160,110,Tower\n</Locations>\n"
      "<Related Maps>\n150,100,260,200,Harbour Town,100,150,100,150\n"
      "0,0,100,100,Elsewhere,0,0,10,10\n</Related Maps>\n");
  Tap(WindowPointOf(Named("Tower")));
  ASSERT_EQ(window_->state().selectedLocation, Named("Tower"));
  window_->Command(IDM_FORWARD);
  ASSERT_NE(window_->state().selectedLocation, nullptr);
  EXPECT_EQ(ToUtf8(window_->state().selectedLocation->name), "Central");
  EXPECT_FALSE(flags() & VF_TAP_MARKER);

  window_->Command(IDM_BACK);
  window_->Command(IDM_ZOOM_OUT);  // the corner area shows
  MapPoint corner{50, 50};
  window_->state().currentMap->view->PictureToWindow(&corner);
  Tap(corner);
  CMap* town = window_->state().currentMap;
  window_->Command(IDM_FORWARD);
  EXPECT_EQ(window_->state().currentMap, town);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Please install the map \"Elsewhere\" for this link to work");
  EXPECT_EQ(ui_.messages[0].title, "Mivo");
}

TEST_F(MapInteractionTest, GpsPositionIsPolledShownAndLocated) {
  CMap& map = OpenZoomed();
  QStringList statuses;
  std::function<void()> duringWait = [] {};
  window_->wait = [&](int) {
    const QString text = window_->mapWidget()->statusText();
    if (!text.isEmpty() && (statuses.isEmpty() || statuses.last() != text)) statuses << text;
    duringWait();
  };

  // A port that cannot be opened says why.
  CopyText(ProcessOptions().gpsPortName, kGpsPortNameChars, u"/nonexistent/gps");
  window_->Command(IDM_GPS_ON);
  EXPECT_EQ(window_->state().gpsReceiver, nullptr);
  EXPECT_EQ(ui_.beeps, 1);
  EXPECT_EQ(statuses, QStringList({" Opening GPS port ", " Failed to open GPS port ",
                                   " Cannot open /nonexistent/gps: no such device "}));
  EXPECT_TRUE(window_->mapWidget()->statusText().isEmpty());  // wiped by the repaint
  EXPECT_FALSE(window_->timers().Running(kGpsTimer));

  // A port that opens but stays silent (no receiver, or one at another speed) is no link.
  PseudoTerminal tty;
  CopyText(ProcessOptions().gpsPortName, kGpsPortNameChars, FromUtf8(tty.name()).c_str());
  ProcessOptions().gpsBaudRate = 4800;
  statuses.clear();
  window_->Command(IDM_GPS_ON);
  EXPECT_EQ(window_->state().gpsReceiver, nullptr);
  EXPECT_EQ(ui_.beeps, 2);
  EXPECT_EQ(statuses,
            QStringList({" Opening GPS port ", " No data from the receiver at 4800 baud "}));

  // One that talks starts the link.
  statuses.clear();
  duringWait = [&] {
    if (statuses.size() == 1) tty.Write("$GPGGA,1,5130.000,N,00006.000,W,0,00*53\r\n");
    QTest::qWait(10);
  };
  window_->Command(IDM_GPS_ON);
  ASSERT_NE(window_->state().gpsReceiver, nullptr);
  EXPECT_EQ(statuses, QStringList({" Opening GPS port ", " GPS Started "}));
  EXPECT_TRUE(window_->timers().Running(kGpsTimer));
  duringWait = [] {};
  window_->Command(IDM_GPS_OFF);

  // A receiver with a fix in the middle of the calibrated area (the typed-position
  // kind, never opened); the poll puts it on the map and makes it blink.
  auto* receiver = new CGpsReceiver(nullptr, 0);
  receiver->SetPosition({1, 51.5, -0.1});
  window_->state().gpsReceiver = receiver;
  window_->Timer(kGpsTimer);
  EXPECT_EQ(map.gpsOnMap, 1);
  EXPECT_EQ(map.gpsPoint.x, 200);
  EXPECT_EQ(map.gpsPoint.y, 150);
  const int blink = map.gpsBlink;
  window_->Timer(kGpsTimer);
  EXPECT_NE(map.gpsBlink, blink);

  statuses.clear();
  window_->Command(IDM_GPS_LOCATE);
  EXPECT_EQ(map.view->GetViewCentre().x, 200);
  EXPECT_EQ(map.view->GetViewCentre().y, 150);
  EXPECT_TRUE(statuses.isEmpty());

  // Outside the area: the nearest stop with co-ordinates, and how far it is.
  receiver->SetPosition({1, 52.5, -0.12});
  window_->Command(IDM_GPS_LOCATE);
  ASSERT_NE(window_->state().selectedLocation, nullptr);
  EXPECT_EQ(ToUtf8(window_->state().selectedLocation->name), "Harbour");
  ASSERT_EQ(statuses.size(), 1);
  EXPECT_TRUE(statuses[0].startsWith(QStringLiteral(" 111.")));
  EXPECT_TRUE(statuses[0].endsWith(QStringLiteral("miles ")));

  statuses.clear();
  window_->Command(IDM_GPS_OFF);
  EXPECT_EQ(window_->state().gpsReceiver, nullptr);
  EXPECT_EQ(statuses, QStringList({" GPS Stopped "}));
}

}  // namespace
