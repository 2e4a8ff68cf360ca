// The pen, the keys and the click timer on the map window: taps select, drags move the
// map, a press held still shows where the view is, link areas lead to related maps.
#include <cstdlib>

#include "app/main_window.h"
#include "app/map_widget.h"
#include "app/screen.h"
#include "app/window_timers.h"
#include "database/map.h"
#include "database/map_catalogue.h"
#include "database/map_state.h"
#include "mapview/image.h"
#include "platform/ui_services.h"
#include "platform/wide_text.h"
#include "viewer/commands.h"
#include "viewer/related_map_link.h"
#include "viewer/status_texts.h"
#include "viewer/view_flags.h"

namespace {

constexpr int kClickTimerMs = 300;
// A pen that stays within this many of the user's pixels of where it went down is a
// tap: a hand wobbles as far on a 2x screen.
constexpr int kTapSlop = 6;
// Scroll steps of the arrow keys; the view turns them into picture pixels, which are
// drawn larger on a 2x screen, so the map moves as far for the user at any scale.
constexpr int kKeyScrollPixels = 10;
constexpr int kNearestLocationRadius = 100;
// The wheel turns in notches with pauses between them: the navigation window stays
// through a turn and goes this long after the last notch, as at the end of a drag.
constexpr int kWheelRestMs = 700;

}  // namespace

bool MainWindow::PenIgnored() const {
  return !state_.MapShown() || (state_.viewFlags & VF_ROUTE_MODE);
}

void MainWindow::PenDown(MapPoint at) {
  if (PenIgnored()) return;
  ignoreNextMove_ = penStill_ = true;
  if (state_.clickTimerRunning) timers_->Kill(kClickTimer);
  timers_->Set(kClickTimer, kClickTimerMs);
  state_.clickTimerRunning = 1;
  state_.penPoint = state_.workPoint = at;
  state_.currentMap->view->WindowToPicture(&state_.workPoint);
}

void MainWindow::PenMove(MapPoint at) {
  if (PenIgnored()) return;
  if (ignoreNextMove_) {
    ignoreNextMove_ = false;
    return;
  }
  if (penStill_) {
    const int slop = map_->DevicePixels(kTapSlop);
    if (std::abs(at.x - state_.penPoint.x) > slop || std::abs(at.y - state_.penPoint.y) > slop) {
      state_.penPoint = at;
      penStill_ = false;
    }
    return;
  }
  StopClickTimer();
  CImage& view = *state_.currentMap->view;
  state_.penPoint = at;
  view.PositionView(&state_.workPoint, &state_.penPoint);
  state_.workPoint = state_.penPoint;
  view.WindowToPicture(&state_.workPoint);
  UpdateViewFlags(FLAGS_SCROLL);
  PaintMap();
}

void MainWindow::PenUp(MapPoint at) {
  if (PenIgnored()) return;
  ignoreNextMove_ = penStill_ = true;
  if (!state_.clickTimerRunning) {
    UpdateViewFlags(FLAGS_DRAG_END);
    PaintMap();
    return;
  }
  StopClickTimer();
  Tap(at);
}

void MainWindow::StopClickTimer() {
  timers_->Kill(kClickTimer);
  state_.clickTimerRunning = 0;
}

void MainWindow::Tap(MapPoint at) {
  CMap& map = *state_.currentMap;
  state_.penPoint = state_.workPoint = at;
  if (!map.view->WindowToPicture(&state_.workPoint)) return;
  const MapPoint tapped = state_.workPoint;

  if (state_.viewFlags & VF_PLACE_USER_LOCATION) {
    UpdateViewFlags(FLAGS_COMMAND);
    if (Location* placed = state_.selectedLocation) {
      placed->position = (static_cast<uint32_t>(tapped.x & 0xFFFF) << 16) |
                         static_cast<uint32_t>(tapped.y & 0xFFFF);
      if (!map.SaveUserLocations()) ReportSaveFailure(map.errorText);
    }
    RefreshView();
    return;
  }

  UpdateViewFlags(FLAGS_COMMAND);
  Location* selected = map.FindNearestLocation(tapped.x, tapped.y, kNearestLocationRadius);
  if (selected != nullptr) {
    MapPoint probe{selected->x(), selected->y()};
    if (!map.view->PictureToWindow(&probe)) selected = nullptr;
  }
  if (FindRelatedMapLink(map, tapped, selected, state_)) {
    state_.viewFlags |= VF_LINK_ACTIVE;
    if (selected == nullptr ||
        !InLinkArea(state_.linkSourceRect, {selected->x(), selected->y()})) {
      selected = nullptr;
      state_.viewFlags |= VF_TAP_MARKER;
      state_.markerPoint = state_.penPoint;
    }
  }
  state_.selectedLocation = selected;
  RefreshView();
}

void MainWindow::Timer(int id) {
  switch (id) {
    case kClickTimer:
      // A press held still: no tap follows, the navigation window shows where we are.
      StopClickTimer();
      if (!state_.MapShown()) return;
      UpdateViewFlags(FLAGS_SCROLL);
      PaintMap();
      break;
    case kGpsTimer:
      if (state_.MapShown()) SendCommand(IDM_GPS_UPDATE_MSG);
      break;
    case kWheelTimer:
      timers_->Kill(kWheelTimer);
      if (!state_.MapShown() || !(state_.viewFlags & VF_SHOW_NAV_WINDOW)) return;
      UpdateViewFlags(FLAGS_DRAG_END);
      PaintMap();
      break;
    default:
      break;
  }
}

void MainWindow::timerEvent(QTimerEvent* event) {
  if (const int id = timers_->IdOf(event)) {
    Timer(id);
  } else {
    QWidget::timerEvent(event);
  }
}

bool MainWindow::Key(int key) {
  if (!state_.MapShown()) return false;
  const bool routeMode = state_.viewFlags & VF_ROUTE_MODE;
  CImage& view = *state_.currentMap->view;
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
      const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
      if (routeMode) {
        PostCommand(back ? IDM_ROUTE_BACKWARD : IDM_ROUTE_FORWARD);
        return true;
      }
      const int step = back ? -kKeyScrollPixels : kKeyScrollPixels;
      const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
      view.ScrollView(across ? step : 0, across ? 0 : step);
      break;
    }
    case Qt::Key_A:  // the other answer: quickest or fewest changes
      if (!routeMode) return false;
      PostCommand(IDM_ROUTE_OTHER_ANSWER);
      return true;
    case Qt::Key_Escape:  // leaves route mode, else the reach map or the meeting place
      if (routeMode) {
        PostCommand(IDM_ROUTE_MODE_CANCEL);
        return true;
      }
      if (!state_.answerOverlay) return false;
      ClearAnswerOverlay();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (routeMode) return true;
      view.ZoomInCycling();
      break;
    // Zooming about the middle of the window, without Enter's wrap round.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      if (routeMode) return true;
      view.ZoomIn();
      break;
    case Qt::Key_Minus:
      if (routeMode) return true;
      view.ZoomOut();
      break;
    default:
      return false;
  }
  UpdateViewFlags(FLAGS_SCROLL);
  PaintMap();
  return true;
}

void MainWindow::WheelZoom(int notches, MapPoint at) {
  if (!state_.MapShown() || notches == 0) return;
  // The overview fits the whole route at every repaint: nothing to zoom there.
  if (state_.viewFlags & VF_ROUTE_OVERVIEW) return;
  CImage& view = *state_.currentMap->view;
  MapPoint grabbed = at;
  view.WindowToPicture(&grabbed);
  for (int i = 0; i < std::abs(notches); ++i) notches > 0 ? view.ZoomIn() : view.ZoomOut();
  // The picture point under the pointer stays under it.
  view.PositionView(&grabbed, &at);
  if (!(state_.viewFlags & VF_ROUTE_MODE)) {
    UpdateViewFlags(FLAGS_SCROLL);
    timers_->Set(kWheelTimer, kWheelRestMs);
  }
  PaintMap();
}

bool MainWindow::OpenInPlaceOfCurrent(CMap* target) {
  CMap* current = state_.currentMap;
  ui_->BeginWaitCursor();
  state_.selectedLocation = nullptr;
  const int opened = OpenMap(loading_, target, nullptr);
  ui_->EndWaitCursor();
  if (opened) return true;
  char16_t error[kPathChars];
  target->GetErrorText(error);
  ui_->ShowMessage(error, kLoadMapFailedTitle, MessageIcon::kError);
  if (!current->imagesLoaded) {
    state_.currentMap = nullptr;
    map_->update();
  }
  return false;
}

void MainWindow::SaveViewOfCurrent() {
  CMap& current = *state_.currentMap;
  current.stateUsed = 1;
  RememberView(current);
}

void MainWindow::Forward() {
  if (!state_.MapShown()) return;
  UpdateViewFlags(FLAGS_COMMAND);
  PaintMap();
  SaveViewOfCurrent();
  CMap* target = FindMapByName(state_.catalogue, state_.linkMapName);
  if (target == nullptr) {
    std::u16string text(kInstallMapBefore);
    text.append(View(state_.linkMapName)).append(kInstallMapAfter);
    ui_->ShowMessage(text, kProgramTitle, MessageIcon::kExclamation);
    return;
  }
  // The selection's records go with the load: keep its name to find it again there.
  const std::u16string carried = state_.selectedLocation && state_.selectedLocation->name
                                     ? std::u16string(state_.selectedLocation->name)
                                     : std::u16string();
  if (!OpenInPlaceOfCurrent(target)) return;
  state_.history.Push(state_.currentMap);
  state_.currentMap = target;
  target->view->PositionView(&state_.linkTargetPoint, nullptr);
  target->stateUsed = 1;
  state_.viewFlags |= VF_CAN_GO_BACK;
  const MapRect& area = state_.linkTargetRect;
  Location* same = carried.empty() ? nullptr
                                   : FindLocationNamed(*target, carried, state_.linkTargetPoint);
  if (same != nullptr) {
    // The station chosen here is on the other map too: it stays chosen, in the middle.
    state_.selectedLocation = same;
    MapPoint at{same->x(), same->y()};
    target->view->PositionView(&at, nullptr);
  } else if (area.right <= area.left || area.bottom <= area.top) {
    state_.selectedLocation = target->FindNearestLocation(
        state_.linkTargetPoint.x, state_.linkTargetPoint.y, kNearestLocationRadius);
  } else {
    state_.markerPoint = state_.linkTargetPoint;
    target->view->PictureToWindow(&state_.markerPoint);
    state_.viewFlags |= VF_TAP_MARKER;
  }
  RefreshView();
}
