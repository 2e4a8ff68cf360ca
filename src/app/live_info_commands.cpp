// The Live Info command: the screen, for any map shown (a map without live information
// says so on the screen itself).
#include "app/main_window.h"
#include "database/map.h"
#include "liveinfo/live_info_request.h"
#include "liveinfo/live_info_screen.h"

void MainWindow::LiveInfo() {
  if (!state_.MapShown()) return;
  UpdateViewFlags(FLAGS_COMMAND);
  LiveInfoScreen screen(*state_.currentMap, LoadLiveInfoSettings(), this, this);
  screen.reportSaveFailure = [this](const QString& text) {
    ReportSaveFailure(text.toStdU16String());
  };
  state_.lastDialogResult = RunScreen(screen);
}
