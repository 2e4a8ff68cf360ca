// The GPS commands of the main window: starting and stopping the receiver link, the
// once-a-second position on the map, and finding where the user is.
#include <algorithm>
#include <cstdio>

#include "app/main_window.h"
#include "app/map_widget.h"
#include "app/window_timers.h"
#include "database/map.h"
#include "gps/gps_constants.h"
#include "gps/gps_display.h"
#include "gps/gps_options_screen.h"
#include "gps/gps_receiver.h"
#include "gps/serial_port_list.h"
#include "mapview/image.h"
#include "platform/ui_services.h"
#include "viewer/app_state.h"
#include "viewer/commands.h"
#include "viewer/options.h"
#include "viewer/status_texts.h"

namespace {

// The period of kGpsTimer, which drives the position refresh.
constexpr int kGpsPollMs = 1000;
constexpr int kStatusMs = 1000;
// Locate waits up to this many kStatusMs steps for a fix, so about 20 seconds.
constexpr int kFixTries = 20;
// A receiver sends a sentence a second: this long without one is no receiver (or one
// at another speed). Polled in steps so a talking receiver starts at once.
constexpr int kFirstSentenceMs = 3000;
constexpr int kFirstSentencePollMs = 100;
// How long the reason for a failure stays in the status box.
constexpr int kFailureReasonMs = 2000;

}  // namespace

namespace {

// The status box's texts have a space at each end.
QString StatusLine(const std::string& text) {
  return QLatin1Char(' ') + QString::fromStdString(text) + QLatin1Char(' ');
}

}  // namespace

// Fills the shared distance format with kilometres and then miles; for 1500 metres the first
// number is 1.5.
QString DistanceText(double metres) {
  return QString::asprintf(QString::fromUtf16(kDistanceFormat).toUtf8(), metres * 0.001,
                           metres * kMilesPerMetre);
}

void MainWindow::ShowStatusText(const char16_t* text, QColor colour) {
  map_->ShowStatusText(QString::fromUtf16(text), nullptr, true, colour);
}

// Blocks for ms so the text can be read, then repaints the map.
void MainWindow::ShowStatusFor(const QString& text, int ms, QColor colour) {
  map_->ShowStatusText(text, nullptr, true, colour);
  WaitMs(ms);
  PaintMap();
}

// Opens the port, then polls every 100 ms until a sentence arrives, the reader dies or 3000 ms
// pass, which is at most 30 polls. Only a receiver that has spoken is kept in state_ and given the
// timer. An already running receiver makes the call only repaint.
void MainWindow::GpsOn() {
  UpdateViewFlags(FLAGS_COMMAND);
  PaintMap();
  if (state_.gpsReceiver != nullptr) return;
  ShowStatusText(kOpeningGpsPortText);
  WaitMs(kStatusMs);
  const Options& options = ProcessOptions();
  auto* receiver = new CGpsReceiver(nullptr, IDM_GPS_UPDATE_MSG);
  receiver->OpenPort(options.gpsPortName, options.gpsBaudRate);
  for (int waited = 0; receiver->readerAlive && receiver->sentencesSeen == 0 &&
                       waited < kFirstSentenceMs;
       waited += kFirstSentencePollMs) {
    WaitMs(kFirstSentencePollMs);
  }
  if (receiver->readerAlive && receiver->sentencesSeen > 0) {
    state_.gpsReceiver = receiver;
    PaintMap();
    ShowStatusText(kGpsStartedText);
    timers_->Set(kGpsTimer, kGpsPollMs);
    WaitMs(kStatusMs);
    PaintMap();
    return;
  }
  // Say what failed: the port, or the silence of what is behind it.
  const bool opened = receiver->readerAlive != 0;
  // A port that opened but stayed silent gets the receiver's no-data text, and a port that never
  // opened gets its error text; both are read before the receiver is deleted.
  const std::string reason = opened ? receiver->NoDataText() : receiver->errorText;
  delete receiver;
  ui_->Beep();
  PaintMap();
  if (!opened) {
    ShowStatusText(kGpsOpenFailedText);
    WaitMs(kStatusMs);
    PaintMap();
  }
  ShowStatusFor(StatusLine(reason), kFailureReasonMs);
}

// Reading is stopped before the receiver is deleted and its pointer cleared; the poll timer is
// killed after the status message.
void MainWindow::GpsOff() {
  UpdateViewFlags(FLAGS_COMMAND);
  PaintMap();
  if (state_.gpsReceiver == nullptr) return;
  state_.gpsReceiver->StopReading();
  delete state_.gpsReceiver;
  state_.gpsReceiver = nullptr;
  ShowStatusText(kGpsStoppedText);
  WaitMs(kStatusMs);
  timers_->Kill(kGpsTimer);
  PaintMap();
}

// Called on each poll. gpsOnMap is cleared first, so only this update's display can set it again.
// Nothing happens while the pane is being resized.
void MainWindow::GpsUpdate() {
  if (!state_.MapShown() || resizingPane_) return;
  CMap* map = state_.currentMap;
  map->gpsOnMap = 0;
  if (state_.gpsReceiver != nullptr) UpdateGpsDisplay(map, state_.gpsReceiver->Position());
  PaintMap();
}

// Starts the receiver if needed and waits for a usable fix, then runs one update. A fix on the map
// is centred and animated; a fix off it selects the nearest stop and shows the distance.
void MainWindow::Locate() {
  if (!state_.MapShown()) return;
  CMap* map = state_.currentMap;
  UpdateViewFlags(FLAGS_COMMAND);
  map->gpsOnMap = 0;
  PaintMap();
  // Turning GPS on can fail and leave the receiver null, hence the second check.
  if (state_.gpsReceiver == nullptr) SendCommand(IDM_GPS_ON);
  if (state_.gpsReceiver == nullptr) {
    ShowStatusFor(QString::fromUtf16(kGpsNotRunningText), kStatusMs);
    return;
  }
  if (!state_.gpsReceiver->Position().usable()) {
    ui_->BeginWaitCursor();
    for (int tries = 0; tries < kFixTries && !state_.gpsReceiver->Position().usable(); ++tries) {
      WaitMs(kStatusMs);
    }
    ui_->EndWaitCursor();
    WaitMs(kStatusMs);
    PaintMap();
    if (!state_.gpsReceiver->Position().usable()) {
      ShowStatusFor(QString::fromUtf16(kNoGpsFixText), kStatusMs);
      return;
    }
  }
  SendCommand(IDM_GPS_UPDATE_MSG);
  // gpsOnMap was cleared above, so a 1 here comes from this update.
  if (map->gpsOnMap == 1) {
    ShowAndLocate({map->gpsPoint.x, map->gpsPoint.y});
    return;
  }
  const GpsPosition fix = state_.gpsReceiver->Position();
  double metres = 0;
  state_.selectedLocation = map->NearestStopToCoordinates(fix.latitude, fix.longitude, &metres);
  if (const Location* stop = state_.selectedLocation) {
    ShowAndLocate({stop->x(), stop->y()});
    ShowStatusFor(DistanceText(metres), kDistanceStatusMs, kLocateColour);
  } else {
    RefreshView();
    ShowStatusFor(QString::fromUtf16(kNotLocatedText), kStatusMs);
  }
}

// A running receiver is stopped before the options screen opens; the inner block ends the screen
// before the options are saved, whatever the screen's result.
void MainWindow::GpsSetup() {
  UpdateViewFlags(FLAGS_COMMAND);
  if (state_.gpsReceiver != nullptr) SendCommand(IDM_GPS_OFF);
  {
    GpsOptionsScreen screen(ProcessOptions(), state_, ListSerialPorts(), this, this);
    RunScreen(screen);
  }
  SaveOptions(ProcessOptions());
}

void MainWindow::ShowAndLocate(MapPoint picturePoint) {
  state_.currentMap->view->PositionView(&picturePoint, nullptr);
  RefreshView();
  AnimateLocate(picturePoint);
}

void MainWindow::AnimateLocate(MapPoint picturePoint) {
  CImage& view = *state_.currentMap->view;
  MapPoint at = picturePoint;
  view.PictureToWindow(&at);
  int32_t width = 0, height = 0;
  map_->GetClientSize(&width, &height);
  const int ratio = map_->DevicePixelRatioRounded();
  const int zoom = view.GetZoomPercent();
  // Pen width in device pixels: 2 at zoom up to 100%, then growing with zoom; for zoom 250 and
  // ratio 2 it is 500 / 100 = 5, times 2, so 10.
  const int pen = 2 * std::max(zoom, 100) / 100 * ratio;
  // Smallest radius: for zoom 100 and ratio 1 it is 6.
  const int smallest = zoom * 6 / 100 * ratio;
  // Circles shrink from a third of the shorter side by 10 device pixels a frame; for 600 x 450 the
  // radii run 150, 140, and so on. Each circle is drawn, held for a frame and then the view is
  // presented again.
  for (int r = std::min(width, height) / 3; r >= smallest; r -= 10 * ratio) {
    map_->DrawScreenCircle({at.x - r, at.y - r, at.x + r - 1, at.y + r - 1}, pen, kLocateColour);
    WaitMs(kAnimationFrameMs);
    view.Present();
  }
}
