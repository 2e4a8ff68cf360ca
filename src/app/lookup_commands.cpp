// The Info command: the lookup screens and what they chose.
#include <memory>

#include "app/browse_screen.h"
#include "app/information_screen.h"
#include "app/lookup_screen.h"
#include "app/main_window.h"
#include "app/search_screen.h"
#include "database/map.h"
#include "gps/gps_receiver.h"
#include "mapview/image.h"
#include "platform/ui_services.h"
#include "viewer/commands.h"
#include "viewer/status_texts.h"

namespace {

// Any lookupScreen value other than Search and Information opens Browse.
std::unique_ptr<Screen> MakeLookupScreen(AppState& state, UiServices& ui, MainWindow* window) {
  switch (state.lookupScreen) {
    case kLookupSearch:
      return std::make_unique<SearchScreen>(state, ui, window, window);
    case kLookupInformation:
      return std::make_unique<InformationScreen>(state, ui, window, window);
    default:
      return std::make_unique<BrowseScreen>(state, ui, window, window);
  }
}

}  // namespace

void MainWindow::Info() {
  if (!state_.MapShown()) return;
  UpdateViewFlags(FLAGS_COMMAND);
  // A screen that ends with SwitchTo sets switchScreen, so the loop opens the screen it named;
  // Finish clears the flag and ends the loop.
  do {
    state_.switchScreen = 0;
    std::unique_ptr<Screen> screen = MakeLookupScreen(state_, *ui_, this);
    state_.lastDialogResult = RunScreen(*screen);
  } while (state_.switchScreen);

  CMap* map = state_.currentMap;
  if (state_.lastDialogResult == kLookupGotoResult) {
    state_.selectedLocation = map->chosenLocation;
    const Location* chosen = state_.selectedLocation;
    if (chosen == nullptr) {
      ui_->Beep();
      return;
    }
    CImage& view = *map->view;
    const Category* category = map->FindCategoryOfLocation(chosen);
    // The zoom is raised to the category's labelZoom only when that is set and above the current
    // zoom; it is never lowered here.
    if (category != nullptr && category->labelZoom != 0 &&
        category->labelZoom > view.GetZoomPercent()) {
      view.SetZoomAtMost(category->labelZoom);
    }
    ShowAndLocate({chosen->x(), chosen->y()});
  } else if (state_.lastDialogResult == kLookupTypedResult) {
    // A receiver that is never opened carries the typed fix through Locate.
    SendCommand(IDM_GPS_OFF);
    // Made with message 0 and no port; SetPosition gives it the typed fix without any data being
    // read.
    auto* receiver = new CGpsReceiver(nullptr, 0);
    GpsPosition fix;
    fix.fixQuality = 1;
    fix.latitude = state_.typedLatitude;
    fix.longitude = state_.typedLongitude;
    receiver->SetPosition(fix);
    state_.gpsReceiver = receiver;
    SendCommand(IDM_GPS_LOCATE);
    // The receiver lives only through Locate, so GPS is off again afterwards.
    state_.gpsReceiver->StopReading();
    delete state_.gpsReceiver;
    state_.gpsReceiver = nullptr;
    // The point is shown only when Locate left gpsOnMap set.
    if (map->gpsOnMap) ShowTypedPoint({map->gpsPoint.x, map->gpsPoint.y});
  }
}

void MainWindow::ShowTypedPoint(MapPoint picturePoint) {
  CMap* map = state_.currentMap;
  // The point is kept in AppState with the map it belongs to, and gpsOnMap is cleared.
  map->gpsOnMap = 0;
  state_.typedMap = map;
  state_.typedPoint = picturePoint;
  // As Locate does off the map: the stop nearest the co-ordinates, and how far.
  double metres = 0;
  state_.selectedLocation =
      map->NearestStopToCoordinates(state_.typedLatitude, state_.typedLongitude, &metres);
  RefreshView();
  // When no stop is found, the view is refreshed with no status text.
  if (const Location* stop = state_.selectedLocation) {
    ShowStatusFor(QString::fromUtf16(kNearestStopFormat).arg(QString::fromUtf16(stop->name)) +
                      DistanceText(metres),
                  kDistanceStatusMs, kLocateColour);
  }
}
