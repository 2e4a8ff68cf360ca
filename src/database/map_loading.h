// The map loading sequence: opening a map loads its database, its user locations, its
// pictures and its saved state, in that order, and puts the view back where the user
// left it. Opened maps stay loaded when another map is shown; when memory runs short,
// the open map shown least recently is unloaded and the load tried again. Main thread
// only.
#pragma once

#include "database/map_catalogue.h"

class MapWindow;
class UiServices;

inline constexpr char16_t kErrImagesAlreadyLoaded[] = u"Image(s) already loaded";
inline constexpr char16_t kErrNoImageName[] = u"No Database Image Name Available";
inline constexpr char16_t kUserLocationsFailedText[] = u"User locations failed to load";
inline constexpr char16_t kUserLocationsFailedTitle[] = u"Warning";
// After the reason: where the refused file went, or that it stays untouched.
inline constexpr char16_t kUserLocationsKeptAs[] = u"The file was kept as ";
inline constexpr char16_t kUserLocationsKeptAsEnd[] = u"; places added now start a new file.";
inline constexpr char16_t kUserLocationsLeftAlone[] =
    u"The file is left as it is; places added now are not saved.";
// The caption under which callers show errorText after OpenMap failed.
inline constexpr char16_t kLoadMapFailedTitle[] = u"Error - Load Map Failed";

// What loading needs from the application.
struct MapLoading {
  MapCatalogue* catalogue = nullptr;  // the maps that may be unloaded to find memory
  MapWindow* window = nullptr;        // the window the pictures are made for (may be null)
  UiServices* ui = nullptr;           // where the load's warnings go (null: not shown)
};

// 1 when the map is open (database and pictures loaded) afterwards, at once when it
// already was; 0 with the reason in the map's errorText. `variantName` (or null) picks
// the timetable variant, before any name saved for the map.
int OpenMap(const MapLoading& loading, CMap* map, const char16_t* variantName);
// One attempt of OpenMap.
int LoadMap(const MapLoading& loading, CMap* map, const char16_t* variantName);
// Saves the map's state, then releases its pictures, database and user locations.
void UnloadMap(CMap* map);
// Makes the map picture object (and its overview); 1, or 0 with errorText set.
int LoadImages(CMap* map, MapWindow* window);
void ReleaseImages(CMap* map);
// Unloads the open map whose view was presented longest ago (the earlier slot on equal
// times); 1 when one was unloaded, 0 when no map is open.
int UnloadOneMap(MapCatalogue& catalogue);
// After the map window changed size: gives every loaded view the new size and keeps
// its centre.
void ReattachViews(MapCatalogue& catalogue, MapWindow* window);
// At exit: keeps the current map's view in its saved values, saves the state of every
// map shown during the run, destroys every map and empties the catalogue.
void CloseAllMaps(MapCatalogue& catalogue, CMap*& currentMap);
