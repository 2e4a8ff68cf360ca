// The demonstration run: opens a map without anyone at the controls, selects a station,
// and saves a picture of the whole window.
#pragma once

#include <QString>

class MainWindow;

struct DemoRequest {
  QString mapName;       // the map to open; empty: the first listed
  QString picturePath;   // where the PNG goes
  int zoomPercent = 0;   // > 0: the nearest level at most that large first
  // Both set: a journey between these stations is planned and shown in its overview
  // instead of a selected station.
  QString routeFrom, routeTo;
  bool otherAnswer = false;  // with a journey: switched to its other answer
  int paneLines = 0;         // > 0: the information pane's height in lines
  QString reachFrom;         // set: the reach map from this station
  QString meetA, meetB;      // both set: their meeting place
};

// Arranges for the start's Select Map screen to pick the map, selects the station
// nearest the view's middle that has connections (or plans the journey asked for),
// saves the window as a picture and quits. The process exit code tells whether the
// picture was written.
void RunDemo(MainWindow& window, const DemoRequest& request);
