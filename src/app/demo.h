// The demonstration run: opens a map without anyone at the controls, selects a station,
// and saves a picture of the whole window.
#pragma once

class MainWindow;
class QString;

// Arranges for the start's Select Map screen to pick `mapName` (or the first map when
// empty), selects the first station with connections, saves the window to `path`
// (PNG) and quits; `zoomPercent` > 0 zooms to the nearest level at most that large
// first. The process exit code tells whether the picture was written.
void RunDemo(MainWindow& window, const QString& mapName, const QString& path,
             int zoomPercent = 0);
