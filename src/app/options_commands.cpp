// The Options and About screens.
#include "app/main_window.h"

void MainWindow::OpenOptions() {}

void MainWindow::About() {}
