// MainWindow: the map window above, the information pane below it, the button bar at
// the bottom. Owns the application state; every menu item, button, key and timer
// reaches it as a command number through Command.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <QWidget>

#include <QColor>

#include "database/map_loading.h"
#include "mapview/map_point.h"
#include "viewer/app_state.h"

class InfoPane;
class MapWidget;
class MenuBar;
class PaneGrip;
class QFrame;
class RouteReplay;
class Screen;
class UiServices;
class WindowTimers;

inline constexpr char16_t kAutoLoadFailedTitle[] = u"Error - Auto Load Failed";
// What the map window says while no map is open.
inline constexpr char16_t kNoMapHint[] =
    u"No map is open.\nChoose Select Map in the main menu (the first button below).";
// The window's title while a map is open: its name, then the program's.
inline constexpr char16_t kMapTitleFormat[] = u"%1 - Mivo";
inline constexpr char16_t kZoomLabelFormat[] = u" %1% ";
inline constexpr int kZoomLabelMs = 500;
inline constexpr int kAnimationFrameMs = 50;  // animations pace themselves by this
// The pane's height on a first start, in text lines: a station's lines fit.
inline constexpr int kFirstPaneLines = 3;
// Route pages may take up to half the window's height (percent), the map the rest:
// a usual overview shows whole, and one that lists many other services per step
// scrolls rather than leave the map a strip.
inline constexpr int kRoutePaneShare = 50;
inline constexpr int kDistanceStatusMs = 2000;
inline const QColor kLocateColour(0, 0, 255);

// A distance in metres as the status box shows it: kilometres, then miles.
QString DistanceText(double metres);

// UpdateViewFlags occasions.
inline constexpr int FLAGS_COMMAND = 1;
inline constexpr int FLAGS_SCROLL = 2;
inline constexpr int FLAGS_DRAG_END = 3;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // `ui` (not owned) shows message boxes; null = real boxes. The constructor runs the
  // start: options, the button bar, and a queued Select Map or Auto Load Map.
  explicit MainWindow(UiServices* ui = nullptr, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Runs the command now / from the event loop, after what runs now.
  void Command(int command);
  void SendCommand(int command) { Command(command); }
  void PostCommand(int command);

  void UpdateViewFlags(int occasion);
  // Repaints the map, then rebuilds the information pane.
  void RefreshView();
  void PaintMap();
  void ShowLocationInfo();
  // The open map's name in the window title.
  void ShowMapInTitle();
  void RefreshButtons();
  void SetRouteMode(bool on);
  void LayoutWindows();
  // Height of one text line of the pane, pixels.
  int PaneLineHeight() const;
  // Selects a location on the current map (null clears) and refreshes the view.
  void SelectLocation(Location* location);

  // The pen on the map window (window pixels), its keys (Qt key codes; false when the
  // key is not ours) and the numbered timers, as the window system delivers them.
  void PenDown(MapPoint at);
  void PenMove(MapPoint at);
  void PenUp(MapPoint at);
  bool Key(int key);
  // The mouse wheel: notches away from the user zoom in, about the window point.
  void WheelZoom(int notches, MapPoint at);
  void Timer(int id);
  WindowTimers& timers() { return *timers_; }
  // A short text boxed in the middle of the map window until the next repaint.
  void ShowStatusText(const char16_t* text, QColor colour = Qt::black);
  // The status text for `ms`, then the map repainted without it.
  void ShowStatusFor(const QString& text, int ms, QColor colour = Qt::black);

  AppState& state() { return state_; }
  MapWidget* mapWidget() const { return map_; }
  InfoPane* pane() const { return pane_; }
  MenuBar* mainBar() const { return mainBar_; }
  MenuBar* routeBar() const { return routeBar_; }
  int paneHeight() const { return paneHeight_; }
  PaneGrip* paneGrip() const { return grip_; }
  // As a drag of the pane's top edge would: the height is clamped by LayoutWindows.
  void SetPaneHeight(int height) {
    paneHeight_ = userPaneHeight_ = height;
    LayoutWindows();
  }
  // A route page is shown whole where the window has room: the pane grows for it, up
  // to kRoutePaneShare of the window, and is back at the user's height afterwards.
  void FitPaneToPage();

  // Route mode's replay: the step task, its frames and the sounds (route_mode.cpp).
  RouteReplay& routeReplay();

  // How a screen is run: exec() unless a test puts its own hand here.
  std::function<int(Screen&)> runScreen;
  // A pause that lets paints through and holds back input; tests make it instant.
  std::function<void(int ms)> wait;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SelectMap();
  void AutoLoadMap();
  void Quit();
  void Zoom(bool in);
  void SetJourneyEnd(bool start);
  void Back();
  void Forward();
  void Info();            // lookup_commands.cpp
  void Route();           // route_commands.cpp
  void RouteForward();    // route_mode.cpp
  void RouteBackward();   // route_mode.cpp
  void RouteModeCancel();  // route_mode.cpp
  void ReachMap();           // answer_commands.cpp
  void MeetingPlace();       // answer_commands.cpp
  void ClearAnswerOverlay();  // answer_commands.cpp
  void RouteOtherAnswer();   // answer_commands.cpp
  // The route bar's switch, named after the other answer; hidden without one.
  void ShowOtherAnswerButton();  // answer_commands.cpp
  // Cancels a running route step and waits for its task (route_mode.cpp).
  void StopRouteStep();
  void OpenOptions();     // options_commands.cpp
  void About();           // options_commands.cpp
  void UserLocations();   // user_location_commands.cpp
  void LiveInfo();        // live_info_commands.cpp
  void GpsOn();
  void GpsOff();
  void GpsUpdate();
  void Locate();
  void GpsSetup();
  // The shrinking circles round a picture point, drawn straight on the window.
  void AnimateLocate(MapPoint picturePoint);
  // Centres the view on the picture point, refreshes the view and circles the point.
  void ShowAndLocate(MapPoint picturePoint);
  // Marks typed co-ordinates that fall on the map and names the nearest stop.
  void ShowTypedPoint(MapPoint picturePoint);
  bool PenIgnored() const;
  void StopClickTimer();
  void Tap(MapPoint at);
  void SaveViewOfCurrent();
  // Opens `target` for the current map; on failure says why and returns false (the
  // current map stays unless loading had to unload it).
  bool OpenInPlaceOfCurrent(CMap* target);
  int RunScreen(Screen& screen);
  // A failed save in a message box; settings writes are asked after every command.
  void ReportSaveFailure(std::u16string_view text);
  void ReportSettingsFailure();
  void WaitMs(int ms);

  AppState state_;
  std::unique_ptr<UiServices> ownUi_;
  std::unique_ptr<WindowTimers> timers_;
  UiServices* ui_;
  std::string lastSettingsFailure_;
  MapLoading loading_;
  std::unique_ptr<RouteReplay> replay_;  // made at the first use of route mode
  MapWidget* map_ = nullptr;
  InfoPane* pane_ = nullptr;
  MenuBar* mainBar_ = nullptr;
  MenuBar* routeBar_ = nullptr;
  QFrame* dragBar_ = nullptr;
  PaneGrip* grip_ = nullptr;
  int paneHeight_ = 0;      // in use: the user's height, or more for a route page
  int userPaneHeight_ = 0;  // as the user last dragged it; kept from run to run
  int dragY_ = 0;
  int dragOffset_ = 0;  // from the pointer to the pane's top edge while dragging the grip
  bool resizingPane_ = false;
  bool ignoreNextMove_ = false;  // the first pen move after down and up is not a drag
  bool penStill_ = false;        // the pen is down and has not left the tap slop
  bool quitting_ = false;
};
