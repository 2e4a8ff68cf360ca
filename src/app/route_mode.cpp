// Route mode: stepping through the journey with the travelling marker.
#include <algorithm>

#include "app/main_window.h"
#include "app/map_widget.h"
#include "app/route_replay.h"
#include "app/sound_player.h"
#include "database/map.h"
#include "journey/route_frame.h"
#include "journey/route_walk.h"
#include "mapview/image.h"
#include "viewer/commands.h"
#include "viewer/options.h"
#include "viewer/route_animation.h"
#include "viewer/route_marks.h"
#include "viewer/view_flags.h"

namespace {

constexpr int kStepStartMs = 100;  // lets the step task show its first frames

// Selects the location the walk stands at and centres the view on it.
void SelectWalkPosition(CMap& map, Location*& selected) {
  const FlowNode* node = CurrentStepNode(map);
  selected = node != nullptr ? node->location.get() : nullptr;
  if (selected != nullptr) {
    const MapPoint at{selected->x(), selected->y()};
    map.view->PositionView(&at, nullptr);
  }
}

}  // namespace

RouteReplay& MainWindow::routeReplay() {
  if (!replay_) {
    RouteReplay::Calls calls;
    calls.present = [this] {
      if (state_.MapShown() && state_.currentMap->view) state_.currentMap->view->Present();
    };
    calls.stepDone = [this] {
      if (state_.viewFlags & VF_ROUTE_MODE) RefreshView();
    };
    calls.wait = [this](int ms) { WaitMs(ms); };
    replay_ = std::make_unique<RouteReplay>(this, map_, std::move(calls));
  }
  return *replay_;
}

void MainWindow::StopRouteStep() {
  if (replay_) replay_->Stop();
}

void MainWindow::RouteForward() {
  if (!state_.MapShown()) return;
  CMap& map = *state_.currentMap;
  if (!(state_.viewFlags & VF_ROUTE_OVERVIEW)) {
    if (map.animationRunning) {
      map.animationSkip = 1;  // the marker jumps to the end of the step under way
      return;
    }
    routeReplay().StartStep(&map, ProcessOptions().noSound != 0);
    WaitMs(kStepStartMs);
    return;
  }
  FrameRoute(map, state_.viewFlags, 0);
  map.view->SetZoomAtMost(std::max(map.viewZoom, 100));
  routeReplay().ShowPosition(map);
  // The first step's page comes with the marker, not after the circles.
  ShowLocationInfo();
  if (map.startLocation != nullptr) {
    AnimateLocate({map.startLocation->x(), map.startLocation->y()});
  }
  if (!ProcessOptions().noSound) routeReplay().sounds().Play(kJourneyStartSound);
}

void MainWindow::RouteBackward() {
  if (!state_.MapShown()) return;
  CMap& map = *state_.currentMap;
  // The walk must stand still before it is moved back: the cancelled task ends its
  // step at once, without drawing.
  StopRouteStep();
  if (state_.viewFlags & VF_ROUTE_OVERVIEW) {
    FreeRouteMarks(map);
    SetRouteMode(false);
    FrameRoute(map, state_.viewFlags, 0);
    map.view->SetZoomAtMost(map.viewZoom);
    SelectWalkPosition(map, state_.selectedLocation);
    RefreshView();
    PostCommand(IDM_ROUTE);  // the route settings again
    return;
  }
  if (CurrentStepNode(map) == RouteStartNode(map)) {
    FrameRoute(map, state_.viewFlags, 1);
    RefreshView();
    return;
  }
  do {
    StepBack(map);
  } while (!IsLegStart(map));
  routeReplay().ShowPosition(map);
  ShowLocationInfo();
}

void MainWindow::RouteModeCancel() {
  if (!state_.MapShown()) return;
  CMap& map = *state_.currentMap;
  StopRouteStep();
  FreeRouteMarks(map);
  SetRouteMode(false);
  map.view->SetZoomAtMost(map.viewZoom);
  SelectWalkPosition(map, state_.selectedLocation);
  RefreshView();
}
