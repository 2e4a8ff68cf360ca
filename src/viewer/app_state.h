// AppState: what belongs to the whole process rather than to one map. One record, owned
// by the main window and touched on the main thread only, except that the route step
// task reads currentMap from its own thread (no lock guards the record).
#pragma once

#include <cstdint>
#include <memory>

#include "database/map_catalogue.h"
#include "database/map_loading.h"
#include "mapview/map_point.h"
#include "viewer/map_history.h"

class AnswerOverlay;
class CGpsReceiver;
class HtmlPane;
class MapWindow;
class UiServices;

// Which lookup screen the Info command opens first.
inline constexpr int32_t kLookupBrowse = 1;
inline constexpr int32_t kLookupSearch = 2;
inline constexpr int32_t kLookupInformation = 3;

inline constexpr int kLinkMapNameChars = 256;
inline constexpr int kStateTextChars = 1024;

struct AppState {
  MapWindow* mainWindow = nullptr;  // the map window
  HtmlPane* infoPane = nullptr;     // the information pane
  // The map on screen; it is shown while this is set and its imagesLoaded flag is set.
  CMap* currentMap = nullptr;
  Location* selectedLocation = nullptr;  // selected on the map
  uint32_t viewFlags = 0;                // VF_* bits (app/view_flags.h)
  MapCatalogue catalogue;                // owns every map found
  MapHistory history;                    // maps left by Forward or Select Map, for Back
  int32_t lookupScreen = kLookupBrowse;
  uint8_t switchScreen = 0;  // a lookup screen closed to open another one
  int32_t lastDialogResult = 0;
  CGpsReceiver* gpsReceiver = nullptr;           // set while the GPS link runs
  float typedLatitude = 0, typedLongitude = 0;   // degrees typed in the Search screen
  // Where typed co-ordinates fall on typedMap (picture pixels), marked until the next
  // command; null when nothing is marked.
  CMap* typedMap = nullptr;
  MapPoint typedPoint;
  char16_t linkMapName[kLinkMapNameChars] = {};  // the related map of the last link tapped
  MapRect linkSourceRect, linkTargetRect;        // picture pixels of this map and the other
  MapPoint linkTargetPoint;                      // the tapped point carried over
  MapPoint markerPoint;                          // screen point of the tap marker
  MapPoint penPoint, workPoint;                  // pen position on the screen, and as a map point
  uint8_t clickTimerRunning = 0;                 // the 300 ms click timer is pending
  char16_t textBuffer[kStateTextChars] = {};     // scratch text for messages and status
  // The reach map or the meeting place drawn over the map, while shown.
  std::shared_ptr<const AnswerOverlay> answerOverlay;

  bool MapShown() const { return currentMap && currentMap->imagesLoaded; }
  // What the loading sequence needs, taken from here.
  MapLoading Loading(UiServices* ui) { return MapLoading{&catalogue, mainWindow, ui}; }
};
