// The viewer's main window from start-up on: Select Map, the painted map with its marks
// and navigation window, the information pane, the buttons, a second start.
#include "app/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>
#include <gtest/gtest.h>

#include <set>
#include <cerrno>
#include <cstring>

#include "app/info_pane.h"
#include "app/map_overlays.h"
#include "app/map_widget.h"
#include "app/menu_bar.h"
#include "app/pane_grip.h"
#include "app/select_map_screen.h"
#include "app/single_instance.h"
#include "database/map.h"
#include "journey/directions_texts.h"
#include "journey/route_search.h"
#include "mapview/image.h"
#include "support/recording_ui_services.h"
#include "support/temp_dir.h"
#include "support/viewer_map.h"
#include "viewer/commands.h"
#include "viewer/html_pane.h"
#include "viewer/options.h"
#include "viewer/route_marks.h"
#include "viewer/view_flags.h"
#include "viewer/window_placement.h"
#include "viewer_fixture.h"

namespace {

TEST_F(MainWindowTest, FirstStartShowsSelectMapAndEnterOpensTheHighlightedMap) {
  WriteViewerMap(maps_, "a", "town", "Town");
  WriteViewerMap(maps_, "b", "harbour", "Harbour Town");
  WriteViewerMap(maps_, "c", "town", "Town");  // the same name elsewhere
  QStringList names;
  bool warned = false;
  Start([&](SelectMapScreen& screen) {
    for (int i = 0; i < screen.list()->count(); ++i) names << screen.list()->item(i)->text();
    warned = !screen.warning()->isHidden();
    screen.list()->setCurrentRow(0);
    PressEnter(screen);
  });
  EXPECT_EQ(screensShown_, 1);
  EXPECT_EQ(title_, QStringLiteral("Select Map"));
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Harbour Town - Mivo"));  // the open map
  EXPECT_EQ(names, QStringList({"Harbour Town", "Town", "Town"}));
  EXPECT_TRUE(warned);
  CMap* map = window_->state().currentMap;
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(ToUtf8(map->mapName), "Harbour Town");
  EXPECT_TRUE(map->imagesLoaded);
  EXPECT_TRUE(map->stateUsed);
  EXPECT_EQ(ToUtf8(ProcessOptions().lastMapLoaded), "Harbour Town");
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(ui_.waitDepth, 0);
  // Nothing selected: the pane shows its hint.
  EXPECT_TRUE(window_->pane()->toPlainText().contains(QStringLiteral("Drag here to resize")));
}

TEST_F(MainWindowTest, DoubleClickOpensTheMap) {
  WriteViewerMap(maps_, "a", "alpha", "Alpha");
  WriteViewerMap(maps_, "b", "beta", "Beta");
  Start([](SelectMapScreen& screen) {
    QListWidget* list = screen.list();
    QListWidgetItem* beta = list->findItems("Beta", Qt::MatchExactly).first();
    list->setCurrentItem(beta);
    emit list->itemDoubleClicked(beta);
    QCoreApplication::processEvents();  // the posted OK
  });
  ASSERT_NE(window_->state().currentMap, nullptr);
  EXPECT_EQ(ToUtf8(window_->state().currentMap->mapName), "Beta");
}

TEST_F(MainWindowTest, UniqueNamesShowNoWarningAndTheLastMapIsHighlighted) {
  WriteViewerMap(maps_, "a", "alpha", "Alpha");
  WriteViewerMap(maps_, "b", "beta", "Beta");
  WriteViewerMap(maps_, "c", "lake", "alpine lake");
  CopyText(ProcessOptions().lastMapLoaded, kLastMapChars, u"Beta");
  SaveOptions(ProcessOptions());
  bool warned = true;
  QString highlighted;
  QStringList listed;
  Start([&](SelectMapScreen& screen) {
    warned = !screen.warning()->isHidden();
    highlighted = screen.list()->currentItem()->text();
    for (int i = 0; i < screen.list()->count(); ++i) listed << screen.list()->item(i)->text();
    screen.Command(IDM_CANCEL);
  });
  EXPECT_FALSE(warned);
  EXPECT_EQ(highlighted, QStringLiteral("Beta"));
  // Sorted as the lookup screens sort, without regard to case.
  EXPECT_EQ(listed, (QStringList{"Alpha", "alpine lake", "Beta"}));
  EXPECT_EQ(window_->state().currentMap, nullptr);
}

TEST_F(MainWindowTest, PaintedMapShowsTheMarksWhereTheGeometrySays) {
  WriteViewerMap(maps_, "a", "town", "Town");
  Start([](SelectMapScreen& screen) { screen.Command(IDM_OK_BUTTON); });
  CMap* map = window_->state().currentMap;
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->view->GetZoomPercent(), 100);
  // Both marks at one place (a bend, which has no label over it): the end is raised.
  map->startLocation = Named("Bend");
  map->endLocation = Named("Bend");
  window_->state().viewFlags |= VF_SHOW_NAV_WINDOW;
  window_->SelectLocation(Named("Park"));

  // The start target: circles of 6, 8, 12, 14 and 16 pixels along its middle row.
  const MapPoint start = WindowPointOf(Named("Bend"));
  const uint32_t ring[] = {kGreen, kGreen, kGreen, kGrey, kGreen, kGreen, kGrey, kWhite};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Pixel(start.x + i, start.y), ring[i]) << i;
  EXPECT_NE(Pixel(start.x + 8, start.y), kWhite);
  // The end target 6 pixels higher: its red core shows above the green one.
  EXPECT_EQ(Pixel(start.x, start.y - 11), kRed);
  EXPECT_EQ(Pixel(start.x, start.y - 6 - 8), kWhite);

  // The selected pin: the point on the place, the blue head 14 pixels above.
  const MapPoint park = WindowPointOf(Named("Park"));
  EXPECT_EQ(Pixel(park.x, park.y), kBlack);
  EXPECT_EQ(Pixel(park.x, park.y - 14), kBlue);

  // The navigation window: the whole picture shows, so the red view rectangle fills the
  // grey box but for its frame.
  const CImage& view = *map->view;
  ASSERT_LE(view.pictureWidth, view.windowWidth);
  const int e = view.windowWidth * 18 / 100;
  const int w = std::min(e, e * view.pictureWidth / view.pictureHeight);
  const int h = std::min(e, e * view.pictureHeight / view.pictureWidth);
  EXPECT_EQ(view.navRight, w);
  EXPECT_EQ(view.navBottom, h);
  EXPECT_EQ(Pixel(0, 0), kBlack);
  EXPECT_EQ(Pixel(w - 1, h - 1), kBlack);
  EXPECT_EQ(Pixel(1, 1), kRed);
  EXPECT_EQ(Pixel(w - 2, h - 2), kRed);
  EXPECT_EQ(Pixel(2, 2), kWhite);
  EXPECT_NE(Pixel(w, h), kBlack);

  // The labels: at 100 % the stations' bullets in their category colour.
  const MapPoint harbour = WindowPointOf(Named("Harbour"));
  bool bullet = false;
  for (int dx = -6; dx <= 6; ++dx) bullet |= Pixel(harbour.x + dx, harbour.y) == Rgb(0, 0, 128);
  EXPECT_TRUE(bullet);
}

TEST_F(MainWindowTest, PaneShowsTheSelectionAndButtonsFollowTheState) {
  WriteViewerMap(maps_, "a", "town", "Town");
  WriteViewerMap(maps_, "b", "other", "Other");
  bool disabledAtStart = false;
  Start([&](SelectMapScreen& screen) {
    MenuBar* bar = window_->mainBar();
    disabledAtStart = !bar->IsCommandEnabled(IDM_START) && !bar->IsCommandEnabled(IDM_END) &&
                      !bar->IsCommandEnabled(IDM_ROUTE) && !bar->IsCommandEnabled(IDM_BACK) &&
                      !bar->IsCommandEnabled(IDM_FORWARD) && bar->IsCommandEnabled(IDM_INFO) &&
                      bar->IsCommandEnabled(IDM_ZOOM_IN) && bar->IsCommandEnabled(IDM_GPS_LOCATE);
    screen.list()->setCurrentRow(1);  // "Town"
    screen.Command(IDM_OK);
  });
  EXPECT_TRUE(disabledAtStart);
  // A disabled main-bar button shows no picture at all.
  const QImage blank = window_->mainBar()->ActionOf(IDM_BACK)->icon()
                           .pixmap(16, 16, QIcon::Disabled).toImage();
  bool anyPixel = false;
  for (int y = 0; y < blank.height(); ++y)
    for (int x = 0; x < blank.width(); ++x) anyPixel |= qAlpha(blank.pixel(x, y)) != 0;
  EXPECT_FALSE(anyPixel);

  MenuBar* bar = window_->mainBar();
  EXPECT_TRUE(bar->IsCommandEnabled(IDM_START));
  EXPECT_TRUE(bar->IsCommandEnabled(IDM_ROUTE));
  EXPECT_FALSE(bar->IsCommandEnabled(IDM_BACK));

  window_->SelectLocation(Named("North Park, East"));
  const QString stop = window_->pane()->toPlainText();
  EXPECT_TRUE(stop.startsWith(QStringLiteral("North Park, East")));
  EXPECT_TRUE(stop.contains(QStringLiteral("Connections: ")));
  EXPECT_TRUE(stop.contains(QStringLiteral("Red Line, ")));
  window_->SelectLocation(Named("Museum"));
  EXPECT_TRUE(window_->pane()->toPlainText().contains(QStringLiteral("Nearest Stop: Harbour")));

  // Set Start takes the nearest stop for a place; the pressed button sends the command.
  bar->ActionOf(IDM_START)->trigger();
  EXPECT_EQ(window_->state().currentMap->startLocation, Named("Harbour"));

  // Choosing another map puts this one into the history: Back opens up.
  window_->runScreen = [](Screen& screen) {
    auto& select = static_cast<SelectMapScreen&>(screen);
    select.list()->setCurrentRow(0);  // "Other"
    select.Command(IDM_OK);
    return select.result();
  };
  window_->Command(IDM_SELECT_MAP);
  EXPECT_EQ(ToUtf8(window_->state().currentMap->mapName), "Other");
  EXPECT_TRUE(bar->IsCommandEnabled(IDM_BACK));
  window_->Command(IDM_BACK);
  EXPECT_EQ(ToUtf8(window_->state().currentMap->mapName), "Town");
  EXPECT_FALSE(bar->IsCommandEnabled(IDM_BACK));
}

TEST_F(MainWindowTest, PagesShowAtOneSizeAndTheOneLinePaneFitsTheirLine) {
  WriteViewerMap(maps_, "a", "town", "Town");
  Start([](SelectMapScreen& screen) { screen.Command(IDM_OK); });
  InfoPane& pane = *window_->pane();
  // The route overview's shape: a centred heading, then text.
  BeginPage(pane);
  AddHtml(pane, directions::kTitleOpen);
  AddHtml(pane, directions::kOverview);
  AddHtml(pane, directions::kTitleClose);
  AddHtml(pane, u"<center><b>Time: 12 minutes</b></center><b>Depart</b> from Central");
  EndPage(pane);
  std::set<qreal> sizes;
  for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      sizes.insert(it.fragment().charFormat().font().pointSizeF());
    }
  }
  EXPECT_EQ(sizes.size(), 1u);

  // One line of a page fills the pane's line height: no part of a second line shows.
  BeginPage(pane);
  AddHtml(pane, u"Central");
  EndPage(pane);
  pane.document()->setTextWidth(pane.viewport()->width());
  EXPECT_EQ(window_->PaneLineHeight(), qCeil(pane.document()->size().height()));

  // A pane one line high shows that page without a scroll bar, and of a longer page
  // the first line whole and not a pixel of the second.
  window_->SetPaneHeight(window_->PaneLineHeight());
  QCoreApplication::processEvents();
  EXPECT_EQ(pane.verticalScrollBar()->maximum(), 0);
  BeginPage(pane);
  AddHtml(pane, u"Central<br>Harbour<br>North Park");
  EndPage(pane);
  QCoreApplication::processEvents();
  const QTextBlock block = pane.document()->begin();
  const qreal top = pane.document()->documentLayout()->blockBoundingRect(block).top();
  ASSERT_GE(block.layout()->lineCount(), 2);
  const int shown = pane.viewport()->height();
  EXPECT_LE(top + block.layout()->lineAt(0).rect().bottom(), shown);
  EXPECT_GE(top + block.layout()->lineAt(1).rect().top(), shown);
}

TEST_F(MainWindowTest, MapThatFailsToLoadIsReportedAndTheScreenStaysForAnother) {
  WriteViewerMap(maps_, "a", "town", "Town");
  WriteViewerMap(maps_, "b", "broken", "Broken");
  maps_.Write("b/broken.kzm", "not a picture");
  const auto choose = [](SelectMapScreen& screen, const char* name) {
    screen.list()->setCurrentItem(screen.list()->findItems(name, Qt::MatchExactly).first());
    screen.Command(IDM_OK);
  };
  QString problem;
  bool stayed = false;
  Start([&](SelectMapScreen& screen) {
    choose(screen, "Broken");
    stayed = screen.result() == 0 && !screen.problem()->isHidden();
    problem = screen.problem()->text();
    choose(screen, "Town");  // another map can be chosen at once
  });
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(problem.startsWith(QStringLiteral("Broken could not be opened: "))) << problem.toStdString();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].title, "Error - Load Map Failed");
  EXPECT_EQ(ui_.messages[0].icon, MessageIcon::kError);
  EXPECT_EQ(ui_.waitDepth, 0);
  CMap* town = window_->state().currentMap;
  ASSERT_NE(town, nullptr);
  EXPECT_EQ(ToUtf8(town->mapName), "Town");

  // A failure with a map shown leaves that map shown, and the history as it was.
  window_->runScreen = [&](Screen& screen) {
    auto& select = static_cast<SelectMapScreen&>(screen);
    choose(select, "Broken");
    select.Command(IDM_CANCEL);
    return select.result();
  };
  window_->Command(IDM_SELECT_MAP);
  EXPECT_EQ(window_->state().currentMap, town);
  EXPECT_EQ(window_->state().history.Peek(), nullptr);
  EXPECT_TRUE(town->imagesLoaded);
}

TEST_F(MainWindowTest, PaneGripDragsAndThePaneAndWindowAreKeptForTheNextStart) {
  WriteViewerMap(maps_, "a", "town", "Town");
  Start([](SelectMapScreen& screen) { screen.Command(IDM_OK); });
  QWidget* grip = window_->paneGrip();
  ASSERT_TRUE(grip->isVisible());
  // Between the map and the pane.
  EXPECT_EQ(window_->mapWidget()->geometry().bottom() + 1, grip->geometry().top());
  EXPECT_EQ(grip->geometry().bottom() + 1, window_->pane()->geometry().top());
  // A first start opens the pane a few lines tall.
  EXPECT_GE(window_->paneHeight(), 3 * window_->pane()->fontMetrics().lineSpacing());

  const int before = window_->paneHeight();
  const auto send = [&](QEvent::Type type, int y) {
    QMouseEvent event(type, QPointF(20, y), grip->mapToGlobal(QPointF(20, y)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(grip, &event);
  };
  send(QEvent::MouseButtonPress, 3);
  send(QEvent::MouseMove, -57);
  send(QEvent::MouseButtonRelease, -57);
  EXPECT_NEAR(window_->paneHeight(), before + 60, 3);
  const int dragged = window_->paneHeight();

  window_->setGeometry(60, 50, 520, 600);
  window_->Command(IDM_QUIT);
  window_.reset();
  const WindowPlacement kept = LoadWindowPlacement();
  EXPECT_EQ(kept.width, 520);
  EXPECT_EQ(kept.height, 600);
  EXPECT_EQ(kept.paneHeight, dragged);

  MainWindow again(&ui_);
  again.wait = [](int) {};
  again.runScreen = [](Screen& screen) { return screen.result(); };
  EXPECT_EQ(again.size(), QSize(520, 600));
  EXPECT_EQ(again.paneHeight(), dragged);
}

TEST_F(MainWindowTest, AFirstStartTakesMostOfTheScreen) {
  MainWindow first(&ui_);
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(free.contains(first.geometry())) << first.width() << "x" << first.height();
  EXPECT_GE(first.width(), free.width() * 3 / 4);
  EXPECT_GE(first.height(), free.height() * 3 / 4);
}

// A screen lies exactly over the window, wherever the window is: even hanging off the
// screen's edge, where centring a dialog would pull it back inside.
TEST_F(MainWindowTest, AScreenCoversTheWindowExactly) {
  WriteViewerMap(maps_, "a", "town", "Town");
  Start([](SelectMapScreen& screen) { screen.Command(IDM_OK); });
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  for (QPoint place : {QPoint(free.left() + 10, free.top() + 20),
                       QPoint(free.right() - 200, free.bottom() - 150)}) {
    window_->move(place);
    QRect covered;
    window_->runScreen = [&](Screen& screen) {
      screen.show();
      covered = screen.geometry();
      screen.hide();
      return 0;
    };
    window_->Command(IDM_SELECT_MAP);
    EXPECT_EQ(covered, window_->geometry()) << place.x() << "," << place.y();
  }
}

// Settings that cannot be written (the settings folder's place is taken by a file) are
// told once, not at every command that writes them again.
TEST_F(MainWindowTest, SettingsThatCannotBeSavedAreReportedOnce) {
  WriteViewerMap(maps_, "a", "town", "Town");
  const std::string blocked = config_->Write("file", "x") + "/mivo";
  qputenv("MIVO_CONFIG_DIR", QByteArray::fromStdString(blocked));
  Start([](SelectMapScreen& screen) { screen.Command(IDM_OK_BUTTON); });
  window_->Command(IDM_ZOOM_IN);
  window_->Command(IDM_ZOOM_OUT);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].title, "Error - Save Failed");
  EXPECT_EQ(ui_.messages[0].text,
            "Could not save " + blocked + "/settings.conf: " + std::strerror(ENOTDIR));
}

TEST(SingleInstanceTest, SecondStartBringsTheFirstForwardAndLeaves) {
  TempDir config;
  qputenv("MIVO_CONFIG_DIR", QByteArray::fromStdString(config.path()));
  SingleInstance first;
  EXPECT_FALSE(first.AnotherIsRunning());
  int raised = 0;
  ASSERT_TRUE(first.Listen([&raised] { ++raised; }));

  // A second viewer process with the same settings folder exits at once with 0.
  QProcess second;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  second.setProcessEnvironment(environment);
  second.start(QStringLiteral(MIVO_VIEWER_PATH), {});
  ASSERT_TRUE(second.waitForStarted());
  for (int i = 0; i < 100 && second.state() != QProcess::NotRunning; ++i) {
    QCoreApplication::processEvents();
    second.waitForFinished(50);
  }
  ASSERT_EQ(second.state(), QProcess::NotRunning);
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  for (int i = 0; i < 20 && raised == 0; ++i) QTest::qWait(20);
  EXPECT_EQ(raised, 1);

  // Another settings folder is another viewer.
  TempDir otherConfig;
  qputenv("MIVO_CONFIG_DIR", QByteArray::fromStdString(otherConfig.path()));
  EXPECT_FALSE(SingleInstance().AnotherIsRunning());
}

}  // namespace

namespace {

TEST_F(MainWindowTest, RouteModeShowsTargetsAtChangesAndDiscsAtStops) {
  WriteViewerMap(maps_, "a", "town", "Town");
  Start([](SelectMapScreen& screen) { screen.Command(IDM_OK); });
  CMap* map = window_->state().currentMap;
  ASSERT_NE(map, nullptr);
  const struct {
    const char* to;
    int32_t kind;         // of the mark at North Park, the one stop between
    uint32_t centre;  // pixel at its middle
    int ringAt;       // the ring's last pixel to the right
    uint32_t ring;
  } cases[] = {
      {"Lonely", MARK_TARGET, Rgb(255, 204, 51), 6, kGrey},  // Red Line, then Blue Line
      {"Harbour", MARK_DISC, Rgb(255, 0, 0), 5, Rgb(155, 0, 0)},  // one service throughout
  };
  for (const auto& c : cases) {
    map->startLocation = Named("Central");
    map->endLocation = Named(c.to);
    ASSERT_EQ(FindRoute(*map, kQuickestRoute), 1) << c.to;
    BuildRouteMarks(*map, &ui_);
    ASSERT_NE(map->routeMarks, nullptr);
    const Location* middle = Named("North Park, East");
    EXPECT_EQ(map->routeMarks[0].kind, c.kind) << c.to;
    EXPECT_EQ(map->routeMarks[0].x, middle->x());
    EXPECT_EQ(map->routeMarks[1].colour, kGreen);
    EXPECT_EQ(map->routeMarks[2].colour, kRed);
    EXPECT_EQ(map->routeMarks[3].kind, 0);

    window_->SetRouteMode(true);
    window_->PaintMap();
    const MapPoint at = WindowPointOf(middle);
    EXPECT_EQ(Pixel(at.x, at.y), c.centre) << c.to;
    EXPECT_EQ(Pixel(at.x + c.ringAt, at.y), c.ring) << c.to;
    EXPECT_EQ(Pixel(WindowPointOf(Named(c.to)).x, WindowPointOf(Named(c.to)).y), kRed);
    window_->SetRouteMode(false);
    FreeRouteMarks(*map);
  }
  // The route bar was made once and is kept.
  MenuBar* routeBar = window_->routeBar();
  window_->SetRouteMode(true);
  EXPECT_EQ(window_->routeBar(), routeBar);
  EXPECT_TRUE(window_->mainBar()->isHidden());
  window_->SetRouteMode(false);
}

}  // namespace
