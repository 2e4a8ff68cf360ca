// The User Locations command: the screen, then going to or marking the chosen place.
#include "app/main_window.h"
#include "app/map_widget.h"
#include "database/map.h"
#include "mapview/image.h"
#include "platform/ui_services.h"
#include "userlocations/user_locations_screen.h"
#include "viewer/status_texts.h"
#include "viewer/view_flags.h"

namespace {

constexpr int kTapToLocateMs = 500;

}  // namespace

void MainWindow::UserLocations() {
  if (!state_.MapShown()) return;
  CMap& map = *state_.currentMap;
  UpdateViewFlags(FLAGS_COMMAND);
  {
    UserLocationsScreen screen(map, state_, *ui_, this, this);
    state_.lastDialogResult = RunScreen(screen);
  }
  if (state_.lastDialogResult != kUserLocationsGoto &&
      state_.lastDialogResult != kUserLocationsMark) {
    RefreshView();  // names and notes may have changed under the pane
    return;
  }
  state_.selectedLocation = map.chosenLocation;
  Location* chosen = state_.selectedLocation;
  if (chosen == nullptr) {
    ui_->Beep();
    return;
  }
  if (state_.lastDialogResult == kUserLocationsGoto) {
    ShowAndLocate({chosen->x(), chosen->y()});
    return;
  }
  state_.viewFlags |= VF_PLACE_USER_LOCATION;
  PaintMap();
  ShowStatusFor(QString::fromUtf16(kTapToLocateText), kTapToLocateMs);
}
