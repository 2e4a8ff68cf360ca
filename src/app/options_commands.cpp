// The Options and About screens.
#include "app/about_screen.h"
#include "app/main_window.h"
#include "app/options_screen.h"
#include "liveinfo/live_info_request.h"
#include "viewer/options.h"

void MainWindow::OpenOptions() {
  UpdateViewFlags(FLAGS_COMMAND);
  {
    OptionsScreen screen(ProcessOptions(), this, this);
    screen.SetLiveInfoServer(LoadLiveInfoSettings().server);
    RunScreen(screen);
    SaveLiveInfoServer(screen.LiveInfoServer());  // an address not of the form is not kept
  }
  SaveOptions(ProcessOptions());
}

void MainWindow::About() {
  UpdateViewFlags(FLAGS_COMMAND);
  AboutScreen screen(this, this);
  RunScreen(screen);
}
