// The Route command: the route settings screen and entering route mode.
#include "app/main_window.h"

void MainWindow::Route() {}
