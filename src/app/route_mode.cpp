// Route mode: stepping through the journey with the travelling marker.
#include "app/main_window.h"

void MainWindow::RouteForward() {}

void MainWindow::RouteBackward() {}

void MainWindow::RouteModeCancel() {}
