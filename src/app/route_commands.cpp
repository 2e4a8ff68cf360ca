// The Route command: the route settings screen and entering route mode.
#include "app/main_window.h"
#include "database/map.h"
#include "database/map_state.h"
#include "journey/route_frame.h"
#include "journey/route_settings_screen.h"
#include "journey/route_walk.h"
#include "mapview/image.h"
#include "viewer/route_marks.h"

void MainWindow::Route() {
  if (!state_.MapShown()) return;
  UpdateViewFlags(FLAGS_COMMAND);
  {
    RouteSettingsScreen screen(state_, loading_, *ui_, this, this);
    screen.runScreen = [this](Screen& services) { return RunScreen(services); };
    state_.lastDialogResult = RunScreen(screen);
  }
  CMap* map = state_.currentMap;
  if (state_.lastDialogResult == 1 && map != nullptr && map->view) {
    RememberView(*map);  // put back when route mode ends
    SetRouteMode(true);
    BuildRouteMarks(*map, ui_);
    ResetStep(*map);
    FrameRoute(*map, state_.viewFlags, 1);
  }
  RefreshView();
}
