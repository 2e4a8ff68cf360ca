/*
 * MainWindow lays out the map widget, a drag-resizable information pane with its grip, and the
 * bottom button bar, and sends every command number through Command's switch. The constructor
 * restores the stored placement and pane height, wires the map widget's pen, key, wheel and resize
 * callbacks, loads the options and queues Auto Load Map or Select Map, so the first map work runs
 * from the event loop after construction. The view flags in state_ steer painting, the button
 * states and how far the pane grows for route pages, while LayoutWindows derives every child's
 * geometry from paneHeight_ and the bar in use. Every command ends by checking for a failed
 * settings write. Quit saves the last map, the options and the placement before closing, and the
 * destructor closes the maps only when Quit has not run.
 */
#include "app/main_window.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include "app/button_pictures.h"
#include "app/info_pane.h"
#include "app/map_overlays.h"
#include "app/map_painter.h"
#include "app/map_widget.h"
#include "app/menu_bar.h"
#include "app/pane_grip.h"
#include "app/qt_ui_services.h"
#include "app/route_replay.h"
#include "app/screen.h"
#include "app/select_map_screen.h"
#include "app/window_timers.h"
#include "database/map_catalogue.h"
#include "database/maps_folders.h"
#include "gps/gps_receiver.h"
#include "mapview/image.h"
#include "platform/atomic_save.h"
#include "platform/registry_value.h"
#include "platform/settings_store.h"
#include "platform/wide_text.h"
#include "viewer/commands.h"
#include "viewer/location_info.h"
#include "viewer/options.h"
#include "viewer/view_flags.h"
#include "viewer/window_placement.h"

namespace {

// A first start takes this share of the screen's free area (percent), centred on it:
// most of a laptop screen, with the desktop still showing round it.
constexpr int kFirstStartScreenShare = 85;
// Pixels round the pane's text document; the first-start pane height adds it once, for the top
// edge.
constexpr int kPaneDocumentMargin = 2;

// Journey commands need a map with a flow set; no map counts as none.
bool HasCurrentFlow(const CMap* map) { return map != nullptr && map->flowSet != nullptr; }

}  // namespace

MainWindow::MainWindow(UiServices* ui, QWidget* parent) : QWidget(parent) {
  // Without services passed in, the window makes Qt ones and owns them in ownUi_, so ui_ stays
  // valid for the window's whole life.
  if (ui == nullptr) {
    ownUi_ = std::make_unique<QtUiServices>(this);
    ui = ownUi_.get();
  }
  ui_ = ui;
  timers_ = std::make_unique<WindowTimers>(this);
  setWindowTitle(QString::fromUtf16(kProgramTitle));
  setWindowIcon(ProgramIcon());
  const WindowPlacement placement = LoadWindowPlacement();
  // The centred first-start rectangle is always set and a stored placement then overrides it; for
  // example, a free area of 1920x1040 gives 1632x884 centred on it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect free = screen->availableGeometry();
    QRect first(QPoint(), free.size() * kFirstStartScreenShare / 100);
    first.moveCenter(free.center());
    setGeometry(first);
  }
  if (placement.HasGeometry()) {
    const QRect stored(placement.left, placement.top, placement.width, placement.height);
    // Where it was, as long as a screen still shows some of that place.
    bool seen = false;
    // The stored place counts as seen once any screen's free area overlaps it.
    for (const QScreen* screen : QGuiApplication::screens()) {
      seen = seen || screen->availableGeometry().intersects(stored);
    }
    if (seen) {
      setGeometry(stored);
    } else {
      // Off every screen, only the stored size is kept, at the centred first-start position.
      resize(stored.size());
    }
    if (placement.maximized) setWindowState(Qt::WindowMaximized);
  }

  map_ = new MapWidget(this);
  map_->onPaintNeeded = [this] { PaintMap(); };
  map_->blankHint = QString::fromUtf16(kNoMapHint);
  map_->onResized = [this] {
    {
      // A route step may be drawing with the view and the buffer this rebuilds.
      std::lock_guard<std::mutex> lock(CImage::BufferMutex());
      // ReattachViews rebuilds each map's view for the new size; update() waits until the lock is
      // released.
      ReattachViews(state_.catalogue, map_);
    }
    map_->update();
  };
  map_->onPenDown = [this](MapPoint at) { PenDown(at); };
  map_->onPenMove = [this](MapPoint at) { PenMove(at); };
  map_->onPenUp = [this](MapPoint at) { PenUp(at); };
  map_->onKey = [this](int key) { return Key(key); };
  map_->onWheel = [this](int notches, MapPoint at) { WheelZoom(notches, at); };
  pane_ = new InfoPane(this);
  pane_->document()->setDocumentMargin(kPaneDocumentMargin);
  QFont paneFont = pane_->font();
  // The pages ask for the small HTML size; on a desktop that must still read easily.
  paneFont.setPointSizeF(paneFont.pointSizeF() * 1.25);
  pane_->setFont(paneFont);
  pane_->setFocusPolicy(Qt::NoFocus);
  // Both the pane's viewport and the grip feed eventFilter, which turns presses on them into pane
  // resizing.
  pane_->viewport()->installEventFilter(this);
  grip_ = new PaneGrip(this);
  grip_->installEventFilter(this);
  // For example, a line spacing of 20 pixels gives 3 * 20 + 2 = 62 on a first start; LayoutWindows
  // may still clamp it.
  userPaneHeight_ = placement.paneHeight > 0
                        ? placement.paneHeight
                        : kFirstPaneLines * pane_->fontMetrics().lineSpacing() +
                              kPaneDocumentMargin;  // pages have no margin below
  paneHeight_ = userPaneHeight_;

  state_.mainWindow = map_;
  state_.infoPane = pane_;
  // Map loading works on the same catalogue, window and message services as the rest of the
  // window.
  loading_.catalogue = &state_.catalogue;
  loading_.window = map_;
  loading_.ui = ui_;

  // The start, as the window is created.
  Options& options = ProcessOptions();
  LoadOptions(options);
  // Every catalogue slot starts empty with no current map, so SelectMap's check of slot 0 scans
  // the folders on first use.
  for (auto& map : state_.catalogue) map.reset();
  state_.currentMap = nullptr;
  UpdateViewFlags(FLAGS_COMMAND);
  state_.lookupScreen = 1;
  state_.linkMapName[0] = 0;
  state_.history.Clear();
  mainBar_ = new MenuBar(BarKind::kMain, [this](int command) { Command(command); }, this);
  // Runs at each opening of the main menu, so the check marks follow GPS switched on or off
  // elsewhere; GPS counts as on while a receiver exists.
  mainBar_->onMainMenuOpening = [this] {
    const bool on = state_.gpsReceiver != nullptr;
    mainBar_->gpsOnAction()->setChecked(on);
    mainBar_->gpsOffAction()->setChecked(!on);
    // Offered only where the map has a live-information section.
    mainBar_->liveInfoAction()->setEnabled(state_.MapShown() && state_.currentMap->hasLiveInfo);
  };
  // Queued commands run in the order posted, so GPS on runs before the map command.
  if (options.autoStartGps) PostCommand(IDM_GPS_ON);
  if (options.loadLastMap) {
    // Cleared until the load succeeds: a load that fails or kills us opens Select Map
    // next time.
    options.loadLastMap = 0;
    SaveOptions(options);
    PostCommand(IDM_AUTO_LOAD_MAP);
  } else {
    PostCommand(IDM_SELECT_MAP);
  }
  LayoutWindows();
}

// The replay goes first because its step task draws on the current map; the maps are closed last,
// and only when Quit has not closed them already.
MainWindow::~MainWindow() {
  replay_.reset();  // its step task draws on the current map
  delete state_.gpsReceiver;  // stops its reader
  state_.gpsReceiver = nullptr;
  if (!quitting_) CloseAllMaps(state_.catalogue, state_.currentMap);
}

void MainWindow::PostCommand(int command) {
  // Runs after the current event has been handled; from the constructor, that is once the event
  // loop starts.
  QMetaObject::invokeMethod(this, [this, command] { Command(command); }, Qt::QueuedConnection);
}

void MainWindow::Command(int command) {
  switch (command) {
    case IDM_SELECT_MAP: SelectMap(); break;
    case IDM_AUTO_LOAD_MAP: AutoLoadMap(); break;
    case IDM_QUIT: Quit(); break;
    case IDM_ZOOM_IN: Zoom(true); break;
    case IDM_ZOOM_OUT: Zoom(false); break;
    case IDM_START: SetJourneyEnd(true); break;
    case IDM_END: SetJourneyEnd(false); break;
    case IDM_BACK: Back(); break;
    case IDM_FORWARD: Forward(); break;
    case IDM_INFO: Info(); break;
    case IDM_ROUTE: Route(); break;
    case IDM_ROUTE_FORWARD: RouteForward(); break;
    case IDM_ROUTE_BACKWARD: RouteBackward(); break;
    case IDM_ROUTE_MODE_CANCEL: RouteModeCancel(); break;
    case IDM_REACH_MAP: ReachMap(); break;
    case IDM_MEETING_PLACE: MeetingPlace(); break;
    case IDM_ROUTE_OTHER_ANSWER: RouteOtherAnswer(); break;
    case IDM_OPTIONS: OpenOptions(); break;
    case IDM_ABOUT: About(); break;
    case IDM_USER_LOCATIONS: UserLocations(); break;
    case IDM_LIVE_INFO: LiveInfo(); break;
    case IDM_GPS_ON: GpsOn(); break;
    case IDM_GPS_OFF: GpsOff(); break;
    case IDM_GPS_UPDATE_MSG: GpsUpdate(); break;
    case IDM_GPS_LOCATE: Locate(); break;
    case IDM_GPS_SETUP: GpsSetup(); break;
    // Unknown numbers fall through here too, and they still reach the settings check below.
    default:
      // The live-information command has its own window, which this viewer does not
      // have yet.
      break;
  }
  ReportSettingsFailure();
}

void MainWindow::ReportSettingsFailure() {
  // Empty when no settings write has failed.
  const std::string failure = CurrentSettingsStore().TakeWriteFailure();
  // Once per cause: a settings folder that cannot be written fails every later write too.
  if (failure.empty() || failure == lastSettingsFailure_) return;
  // A different cause replaces the remembered one, so causes that alternate are each reported
  // again.
  lastSettingsFailure_ = failure;
  ReportSaveFailure(FromUtf8(failure));
}

void MainWindow::ReportSaveFailure(std::u16string_view text) {
  ui_->ShowMessage(text, kSaveFailedTitle, MessageIcon::kError);
}

void MainWindow::UpdateViewFlags(int occasion) {
  const uint32_t old = state_.viewFlags;
  // The flags are rebuilt from nothing: only VF_PLACE_USER_LOCATION survives, and only for a
  // scroll or the end of a drag. Route mode and the other flags are dropped, so callers set them
  // again afterwards.
  uint32_t flags = 0;
  if (state_.history.Peek() != nullptr) flags |= VF_CAN_GO_BACK;
  if (!ProcessOptions().hideUserLocations) flags |= VF_SHOW_USER_LOCATIONS;
  if (occasion == FLAGS_SCROLL || occasion == FLAGS_DRAG_END) {
    flags |= old & VF_PLACE_USER_LOCATION;
  }
  if (occasion == FLAGS_SCROLL && !ProcessOptions().noNavigationWindow) {
    flags |= VF_SHOW_NAV_WINDOW;
  }
  state_.viewFlags = flags;
  // The mark of typed co-ordinates is dropped with the tap marker, by the next command.
  if (occasion == FLAGS_COMMAND) state_.typedMap = nullptr;
}

void MainWindow::PaintMap() {
  ::PaintMap(state_, *map_);
  // In route mode the main bar is hidden, so its buttons are left as they are.
  if (!(state_.viewFlags & VF_ROUTE_MODE)) RefreshButtons();
}

void MainWindow::RefreshView() {
  PaintMap();
  ShowLocationInfo();
  ShowMapInTitle();
}

void MainWindow::ShowMapInTitle() {
  // An open screen has its own title there; the main window's comes back after it.
  if (QApplication::activeModalWidget() != nullptr) return;
  const QString title =
      state_.MapShown()
          ? QString::fromUtf16(kMapTitleFormat).arg(QString::fromUtf16(state_.currentMap->mapName))
          : QString::fromUtf16(kProgramTitle);
  // Setting the same title again is skipped.
  if (windowTitle() != title) setWindowTitle(title);
}

void MainWindow::ShowLocationInfo() {
  ::ShowLocationInfo(state_.currentMap, state_.selectedLocation, state_.viewFlags, pane_);
  FitPaneToPage();
}

void MainWindow::FitPaneToPage() {
  int wanted = userPaneHeight_;
  if (state_.MapShown() && (state_.viewFlags & (VF_ROUTE_MODE | VF_ROUTE_OVERVIEW))) {
    // Example: in an 800-pixel window with a 40-pixel bar, room is 760 * 50 / 100 = 380; a
    // 500-pixel page gets 380, a 100-pixel page 100, and never less than the user's height.
    const int page = static_cast<int>(std::ceil(pane_->document()->size().height()));
    // The route bar's height is used once that bar exists, even while it is hidden.
    const int bar = (routeBar_ != nullptr ? routeBar_ : mainBar_)->sizeHint().height();
    const int room = (height() - bar) * kRoutePaneShare / 100;
    wanted = std::max(wanted, std::min(page, room));
  }
  // Relayout happens only when the height changes.
  if (wanted != paneHeight_) {
    paneHeight_ = wanted;
    LayoutWindows();
  }
}

void MainWindow::RefreshButtons() {
  const bool journey = HasCurrentFlow(state_.currentMap);
  for (int command : {IDM_ROUTE, IDM_START, IDM_END}) {
    journey ? mainBar_->EnableCommand(command) : mainBar_->DisableCommand(command);
  }
  (state_.viewFlags & VF_LINK_ACTIVE) ? mainBar_->EnableCommand(IDM_FORWARD)
                                      : mainBar_->DisableCommand(IDM_FORWARD);
  (state_.viewFlags & VF_CAN_GO_BACK) ? mainBar_->EnableCommand(IDM_BACK)
                                      : mainBar_->DisableCommand(IDM_BACK);
}

void MainWindow::SetRouteMode(bool on) {
  if (on) {
    mainBar_->hide();
    // The route bar is made once, at the first use of route mode, and then only shown and hidden.
    if (routeBar_ == nullptr) {
      routeBar_ = new MenuBar(BarKind::kRoute, [this](int command) { Command(command); }, this);
    }
    routeBar_->show();
    // The flags are rebuilt first, since UpdateViewFlags would drop VF_ROUTE_MODE; switching off
    // relies on that rebuild to clear it.
    UpdateViewFlags(FLAGS_COMMAND);
    state_.viewFlags |= VF_ROUTE_MODE;
    ShowOtherAnswerButton();
  } else {
    if (routeBar_ != nullptr) routeBar_->hide();
    mainBar_->show();
    UpdateViewFlags(FLAGS_COMMAND);
  }
  LayoutWindows();
}

int MainWindow::PaneLineHeight() const { return pane_->OneLinePageHeight(); }

void MainWindow::LayoutWindows() {
  // The constructor and early resize events can arrive before these children exist.
  if (map_ == nullptr || pane_ == nullptr || mainBar_ == nullptr) return;
  MenuBar* bar = (state_.viewFlags & VF_ROUTE_MODE) && routeBar_ ? routeBar_ : mainBar_;
  const int barHeight = bar->sizeHint().height();
  const int top = 0, bottom = height() - barHeight;  // the usable area
  const int m = PaneLineHeight();
  const int frame = pane_->frameWidth();
  const int grip = kPaneGripHeight;
  // The pane keeps at least one line, and the map keeps three pane lines plus the grip. On a
  // window too short for both, the upper bound is applied last and wins.
  if (paneHeight_ < m) paneHeight_ = m;
  if (paneHeight_ > bottom - 3 * m - grip - top) paneHeight_ = bottom - 3 * m - grip - top;
  // The map fills from the top down to the grip; the grip sits just above the pane's frame, and
  // the bar sits below the pane.
  const int paneTop = bottom - paneHeight_ - 2 * frame;
  map_->setGeometry(0, top, width(), paneTop - grip - top);
  grip_->setGeometry(0, paneTop - grip, width(), grip);
  pane_->setGeometry(0, paneTop, width(), paneHeight_ + 2 * frame);
  bar->setGeometry(0, bottom, width(), barHeight);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutWindows();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Dragging on the pane or its grip moves a thin bar; letting go makes the pane reach
  // up to it.
  if (watched != pane_->viewport() && watched != grip_) return QWidget::eventFilter(watched, event);
  auto* source = static_cast<QWidget*>(watched);
  const int lowest = 0;
  // The limit is the top of the main bar, whichever bar is showing.
  const int highest = height() - mainBar_->sizeHint().height();
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      resizingPane_ = true;
      const int y = source->mapTo(this, mouse->position().toPoint()).y();
      // The grip moves the pane's top edge by as much as the pointer moves; on the pane
      // itself the edge goes to the pointer.
      dragOffset_ = source == grip_ ? pane_->y() - y : 0;
      dragY_ = y + dragOffset_;
      if (dragBar_ == nullptr) {
        // Made on the first drag: a style sheet costs the start more than anything it shows.
        dragBar_ = new QFrame(this);
        dragBar_->setStyleSheet(
            QStringLiteral("background: white; border: 1px solid rgb(0, 0, 255);"));
      }
      // A 3-pixel bar centred on the drag line, above the other children.
      dragBar_->setGeometry(0, dragY_ - 1, width(), 3);
      dragBar_->raise();
      dragBar_->show();
      // The press is consumed, so the pane does not also start selecting text.
      return true;
    }
    case QEvent::MouseMove: {
      // Moves and releases outside a drag pass through to the pane.
      if (!resizingPane_) return false;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const int y = std::clamp(source->mapTo(this, mouse->position().toPoint()).y() + dragOffset_,
                               lowest, highest);
      if (y != dragY_) {
        dragY_ = y;
        dragBar_->move(0, dragY_ - 1);
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!resizingPane_) return false;
      resizingPane_ = false;
      dragBar_->hide();
      // The bar marks the top of the pane's frame; the height is the text area's.
      const int height = highest - dragY_ - 2 * pane_->frameWidth();
      if (height != paneHeight_) {
        paneHeight_ = height;
        LayoutWindows();
      }
      userPaneHeight_ = paneHeight_;  // as clamped
      return true;
    }
    default:
      return false;
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A close from the window system saves through Quit; Quit's own close() comes back here with
  // quitting_ set.
  if (!quitting_) Quit();
  event->accept();
}

int MainWindow::RunScreen(Screen& screen) {
  // The title is refreshed whether the screen ran by exec() or through the test hook.
  const int result = runScreen ? runScreen(screen) : screen.exec();
  ShowMapInTitle();  // the screen's clean-up left the bare program name
  return result;
}

void MainWindow::WaitMs(int ms) {
  if (wait) {
    wait(ms);
    return;
  }
  // The nested loop keeps painting and timers running; the single-shot timer ends it after ms
  // milliseconds.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::SelectLocation(Location* location) {
  state_.selectedLocation = location;
  RefreshView();
}

void MainWindow::SelectMap() {
  UpdateViewFlags(FLAGS_COMMAND);
  // RefreshView runs before the scan so the window is drawn before the wait cursor appears.
  if (!state_.catalogue[0]) {
    RefreshView();
    ui_->BeginWaitCursor();
    ScanMapsFolders(state_.catalogue);
    ui_->EndWaitCursor();
  }
  {
    // The screen is scoped so it is gone before the view is refreshed.
    SelectMapScreen screen(state_, loading_, *ui_, this, this);
    RunScreen(screen);
  }
  // The map left behind is in the history now: Back opens up at once.
  UpdateViewFlags(FLAGS_COMMAND);
  state_.selectedLocation = nullptr;
  RefreshView();
}

void MainWindow::AutoLoadMap() {
  RefreshView();
  ui_->BeginWaitCursor();
  // Auto load always rescans from empty slots, then looks for the last map by its saved name.
  for (auto& map : state_.catalogue) map.reset();
  ScanMapsFolders(state_.catalogue);
  Options& options = ProcessOptions();
  state_.currentMap = FindMapByName(state_.catalogue, options.lastMapLoaded);
  if (state_.currentMap != nullptr) OpenMap(loading_, state_.currentMap, nullptr);
  ui_->EndWaitCursor();
  // Success means the map's images loaded; loadLastMap goes back to 1, since the constructor
  // cleared it.
  if (state_.currentMap != nullptr && state_.currentMap->imagesLoaded) {
    options.loadLastMap = 1;
    SaveOptions(options);
    state_.currentMap->stateUsed = 1;
  } else {
    ui_->ShowMessage(options.lastMapLoaded, kAutoLoadFailedTitle, MessageIcon::kError);
    state_.currentMap = nullptr;
    // Queued, so the message box is closed before the program quits.
    PostCommand(IDM_QUIT);
  }
  RefreshView();
}

void MainWindow::Quit() {
  if (quitting_) return;
  // GPS is switched off before quitting_ is set.
  if (state_.gpsReceiver != nullptr) SendCommand(IDM_GPS_OFF);
  quitting_ = true;
  // The route step is stopped before CloseAllMaps, because it draws on the current map.
  StopRouteStep();
  Options& options = ProcessOptions();
  if (state_.currentMap != nullptr) {
    // Without a current map, the previous saved name is kept.
    CopyText(options.lastMapLoaded, kLastMapChars, state_.currentMap->mapName);
  }
  state_.selectedLocation = nullptr;
  CloseAllMaps(state_.catalogue, state_.currentMap);
  SaveOptions(options);
  WindowPlacement placement;
  // For a maximized or full-screen window the normal rectangle is saved, so the next start
  // restores the unmaximized place with the maximized flag.
  const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
  placement.left = normal.x();
  placement.top = normal.y();
  placement.width = normal.width();
  placement.height = normal.height();
  placement.maximized = isMaximized() ? 1 : 0;
  placement.paneHeight = userPaneHeight_;
  SaveWindowPlacement(placement);
  ReportSettingsFailure();
  close();
  // close() reaches closeEvent, which skips Quit because quitting_ is already set.
  QApplication::quit();
}

void MainWindow::Zoom(bool in) {
  CMap* map = state_.currentMap;
  if (map == nullptr || !map->imagesLoaded || !map->view) return;
  CImage& view = *map->view;
  if (in) {
    bool recentre = false;
    MapPoint point;
    // On zoom-in, the view recentres on the selected location only when it is already visible.
    // probe is a copy, since the conversion writes into it.
    if (const Location* selected = state_.selectedLocation) {
      point = {selected->x(), selected->y()};
      MapPoint probe = point;
      recentre = view.PictureToWindow(&probe);
    }
    view.ZoomIn();
    if (recentre) view.PositionView(&point, nullptr);
  } else {
    view.ZoomOut();
  }
  // The zoom label is drawn into the shared buffer under its lock, presented, shown for
  // kZoomLabelMs, then painted over.
  PaintMap();
  {
    std::lock_guard<std::mutex> lock(CImage::BufferMutex());
    OverlayCanvas canvas(CImage::Buffer(), view.GetZoomPercent(), map_->DevicePixelRatioRounded());
    canvas.DrawTextBox(QString::fromUtf16(kZoomLabelFormat).arg(view.GetZoomPercent()), nullptr,
                       nullptr, true, kBlack);
  }
  view.Present();
  WaitMs(kZoomLabelMs);
  PaintMap();
}

void MainWindow::SetJourneyEnd(bool start) {
  CMap* map = state_.currentMap;
  if (map == nullptr || !map->imagesLoaded) return;
  UpdateViewFlags(FLAGS_COMMAND);
  Location* selected = state_.selectedLocation;
  if (selected == nullptr) return;
  // A location outside the flow category is replaced by its nearest stop; the program beeps when
  // there is none.
  Location* stop = map->IsInFlowCategory(selected) ? selected : map->NearestStopToLocation(selected);
  if (stop == nullptr) {
    ui_->Beep();
  } else {
    (start ? map->startLocation : map->endLocation) = stop;
  }
  PaintMap();
}

void MainWindow::Back() {
  CMap* current = state_.currentMap;
  if (current == nullptr || !current->imagesLoaded) return;
  // The entry is popped before the open is tried, so it leaves the history either way, and the
  // Back button's flag follows at once.
  CMap* previous = state_.history.Pop();
  UpdateViewFlags(FLAGS_COMMAND);
  PaintMap();
  if (previous == nullptr) {
    ui_->Beep();
    return;
  }
  SaveViewOfCurrent();
  if (!OpenInPlaceOfCurrent(previous)) return;
  state_.currentMap = previous;
  // A map with a used state gets its saved zoom and position back; otherwise the program beeps and
  // the view takes its default position.
  if (previous->stateUsed) {
    previous->view->SetZoomAtMost(previous->viewZoom);
    MapPoint saved{previous->viewX, previous->viewY};
    previous->view->PositionView(&saved, nullptr);
  } else {
    ui_->Beep();
    previous->view->PositionView(nullptr, nullptr);
  }
  RefreshView();
}
