// The Info command: the lookup screens and what they chose.
#include "app/main_window.h"

void MainWindow::Info() {}
