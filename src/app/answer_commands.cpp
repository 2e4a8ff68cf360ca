// The answers beyond one route: the reach map, the meeting place, and switching route
// mode between the quickest route and the one with the fewest changes.
#include <QAction>

#include "app/answer_overlay.h"
#include "app/main_window.h"
#include "app/menu_bar.h"
#include "database/map.h"
#include "journey/both_routes.h"
#include "journey/route_frame.h"
#include "journey/route_search.h"
#include "journey/route_walk.h"
#include "mapview/image.h"
#include "platform/ui_services.h"
#include "viewer/commands.h"
#include "viewer/route_marks.h"
#include "viewer/view_flags.h"

void MainWindow::ReachMap() {
  if (!state_.MapShown() || (state_.viewFlags & VF_ROUTE_MODE)) return;
  CMap& map = *state_.currentMap;
  const Location* from = state_.selectedLocation ? state_.selectedLocation : map.startLocation;
  // Asked again for the same station, the reach map goes and the plain map is back.
  if (state_.answerOverlay && state_.answerOverlay->IsFor(&map) &&
      state_.answerOverlay->IsReachFrom(from)) {
    state_.answerOverlay.reset();
    RefreshView();
    return;
  }
  ui_->BeginWaitCursor();
  std::shared_ptr<const AnswerOverlay> overlay = AnswerOverlay::Reach(map, from);
  ui_->EndWaitCursor();
  if (!overlay) {
    ui_->Beep();
    return;
  }
  state_.answerOverlay = std::move(overlay);
  RefreshView();
}

void MainWindow::MeetingPlace() {
  if (!state_.MapShown() || (state_.viewFlags & VF_ROUTE_MODE)) return;
  CMap& map = *state_.currentMap;
  if (state_.answerOverlay && state_.answerOverlay->IsFor(&map) && state_.answerOverlay->IsMeeting()) {
    state_.answerOverlay.reset();
    RefreshView();
    return;
  }
  Location* place = nullptr;
  std::shared_ptr<const AnswerOverlay> overlay = AnswerOverlay::Meeting(map, &place);
  if (!overlay) {
    ui_->Beep();
    return;
  }
  state_.answerOverlay = std::move(overlay);
  state_.selectedLocation = place;  // the pane shows the meeting station
  ShowAndLocate({place->x(), place->y()});
}

void MainWindow::ClearAnswerOverlay() {
  if (!state_.answerOverlay) return;
  state_.answerOverlay.reset();
  RefreshView();
}

void MainWindow::RouteOtherAnswer() {
  if (!state_.MapShown() || !(state_.viewFlags & VF_ROUTE_MODE)) return;
  CMap& map = *state_.currentMap;
  BothRoutes both;
  int shown = kQuickestRoute;
  if (!AnswersForShownRoute(map, &both, &shown) || both.Agree()) {
    ui_->Beep();  // one answer only: nothing to switch to
    return;
  }
  StopRouteStep();  // the step task walks the route about to be replaced
  const int other = shown == kQuickestRoute ? kFewestChanges : kQuickestRoute;
  if (!FindRoute(map, other)) FindRoute(map, shown);
  BuildRouteMarks(map, ui_);
  ResetStep(map);
  FrameRoute(map, state_.viewFlags, 1);
  ShowOtherAnswerButton();
  RefreshView();
}

void MainWindow::ShowOtherAnswerButton() {
  if (routeBar_ == nullptr) return;
  BothRoutes both;
  int shown = kQuickestRoute;
  const bool two = state_.MapShown() && (state_.viewFlags & VF_ROUTE_MODE) &&
                   AnswersForShownRoute(*state_.currentMap, &both, &shown) && !both.Agree();
  routeBar_->ShowCommand(IDM_ROUTE_OTHER_ANSWER, two);
  if (!two) return;
  QAction* button = routeBar_->ActionOf(IDM_ROUTE_OTHER_ANSWER);
  const bool quickestShown = shown == kQuickestRoute;
  button->setText(QString::fromUtf16(quickestShown ? kShowFewestChangesText : kShowQuickestText));
  button->setToolTip(QString::fromUtf16(quickestShown ? kShowFewestChangesTip : kShowQuickestTip));
}
