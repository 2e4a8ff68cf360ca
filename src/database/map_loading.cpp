/*
 * Takes a map from unloaded to shown and back again. OpenMap repeats LoadMap, unloading the open
 * map shown least recently between tries, until the map opens or nothing else can be unloaded.
 * LoadMap restores the saved state once before the database, so a saved variant name is known, and
 * once after, so names find their records. A failed user-locations load only warns, but failed
 * pictures release the database and the user locations again. A map counts as open only when both
 * loaded and imagesLoaded are set, and walks over the catalogue stop at its first empty slot.
 */
#include "database/map_loading.h"

#include <new>
#include <string>

#include "database/map_state.h"
#include "mapview/first_view.h"
#include "mapview/image.h"
#include "platform/registry_value.h"
#include "platform/ui_services.h"
#include "platform/wide_text.h"

namespace {

bool IsOpen(const CMap& map) { return map.loaded && map.imagesLoaded; }

// The folder text is joined to the file name as it is, with nothing put between them.
std::u16string InMapFolder(const CMap& map, const char16_t* fileName) {
  return std::u16string(map.mapFolder) + std::u16string(View(fileName));
}

// The warning, then why, then what became of the file.
std::u16string UserLocationsFailedMessage(const CMap& map) {
  std::u16string text = kUserLocationsFailedText;
  text += u"\n\n";
  text += View(map.errorText);
  if (map.userFileKeptAs[0] != 0) {
    std::u16string_view keptAs = View(map.userFileKeptAs);
    // Only the part after the last slash or backslash is shown: "a/b/old.txt" shows "old.txt".
    const size_t slash = keptAs.find_last_of(u"/\\");
    if (slash != std::u16string_view::npos) keptAs.remove_prefix(slash + 1);
    text += u"\n\n";
    text += kUserLocationsKeptAs;
    text += keptAs;
    text += kUserLocationsKeptAsEnd;
  } else if (map.userFileUnread) {
    text += u"\n\n";
    text += kUserLocationsLeftAlone;
  }
  return text;
}

}  // namespace

// A null map returns 0 without touching any errorText. The retry loop ends when the map opens,
// when there is no catalogue, or when UnloadOneMap finds no open map. The map being loaded is not
// open, so it is never the one unloaded.
int OpenMap(const MapLoading& loading, CMap* map, const char16_t* variantName) {
  if (!map) return 0;
  if (IsOpen(*map)) return 1;
  LoadMap(loading, map, variantName);
  while (!IsOpen(*map) && loading.catalogue && UnloadOneMap(*loading.catalogue))
    LoadMap(loading, map, variantName);
  return IsOpen(*map) ? 1 : 0;
}

int LoadMap(const MapLoading& loading, CMap* map, const char16_t* variantName) {
  RestoreMapState(*map);  // nothing loaded yet: view, variant name, transfer time
  // A given variant name overwrites the saved one, so it is used ahead of it; an empty stored name
  // makes the database loader get null.
  if (variantName) CopyText(map->requestedFlowsName, kRequestedFlowsChars, variantName);
  map->LoadDatabase(map->requestedFlowsName[0] ? map->requestedFlowsName : nullptr);
  if (!map->loaded) return 0;
  // A user-locations failure leaves the map loaded; the warning is shown only when ui is set.
  if (!map->LoadUserLocations() && loading.ui) {
    loading.ui->ShowMessage(UserLocationsFailedMessage(*map), kUserLocationsFailedTitle,
                            MessageIcon::kError);
  }
  LoadImages(map, loading.window);
  // The imagesLoaded flag, not LoadImages' return value, decides whether the load is undone.
  if (!map->imagesLoaded) {
    map->ReleaseDatabase();
    map->ReleaseUserLocations();
    return 0;
  }
  RestoreMapState(*map);  // now the names find their records
  CImage& view = *map->view;
  // A saved centre is never (0, 0) (it is the middle of a shown part), so the loader's
  // defaults mean the map was never shown: open where its names can be read, on the
  // network.
  if (map->viewX == 0 && map->viewY == 0 && map->viewZoom == 100) {
    PlaceFirstView(*map);
    return 1;
  }
  // A zero centre with any other zoom falls back to the picture's middle: a 4000 by 3000 picture
  // is centred at (2000, 1500).
  view.SetZoomAtMost(map->viewZoom);
  if (map->viewX == 0 && map->viewY == 0) {
    map->viewX = view.pictureWidth / 2;
    map->viewY = view.pictureHeight / 2;
  }
  MapPoint centre{map->viewX, map->viewY};
  view.PositionView(&centre, nullptr);
  return 1;
}

// Refuses when pictures are already loaded or the database names none; otherwise builds the CImage
// from the file in the map's folder.
int LoadImages(CMap* map, MapWindow* window) {
  if (map->imagesLoaded) {
    CopyText(map->errorText, kPathChars, kErrImagesAlreadyLoaded);
    return 0;
  }
  if (!map->loaded || !map->images) {
    CopyText(map->errorText, kPathChars, kErrNoImageName);
    return 0;
  }
  std::u16string path = InMapFolder(*map, map->images->fileName);
  // With nothrow, a failed allocation leaves view null, which is reported below as
  // kImageConstructorFailure.
  map->view.reset(new (std::nothrow) CImage(path.c_str(), window));
  if (map->view && map->view->valid) {
    map->imagesLoaded = 1;
    // The overview is loaded only when the database has an overview record, and its result is not
    // checked.
    if (const OverviewImage* overview = map->overviewImage) {
      std::u16string overviewPath = InMapFolder(*map, overview->fileName);
      // A map without its overview picture still opens.
      map->view->LoadOverview(overviewPath.c_str(), overview->left, overview->top, overview->right,
                              overview->bottom);
    }
    return 1;
  }
  // The view's own error text is copied out before the view is destroyed.
  if (map->view)
    map->view->GetErrorText(map->errorText, kPathChars);
  else
    CopyText(map->errorText, kPathChars, kImageConstructorFailure);
  map->view.reset();
  map->imagesLoaded = 0;
  return 0;
}

void ReleaseImages(CMap* map) {
  if (!map->view) return;
  map->view.reset();
  map->imagesLoaded = 0;
}

void UnloadMap(CMap* map) {
  // The state is saved while the view still exists, before the pictures are released.
  SaveMapState(*map);
  ReleaseImages(map);
  map->ReleaseDatabase();
  map->ReleaseUserLocations();
}

int UnloadOneMap(MapCatalogue& catalogue) {
  CMap* oldest = nullptr;
  for (const auto& map : catalogue) {
    if (!map) break;
    // Maps that are not open or have no view are skipped; the strict comparison keeps the earlier
    // slot when times are equal.
    if (!IsOpen(*map) || !map->view) continue;
    if (!oldest || map->view->lastShown < oldest->view->lastShown) oldest = map.get();
  }
  if (!oldest) return 0;
  UnloadMap(oldest);
  return 1;
}

void ReattachViews(MapCatalogue& catalogue, MapWindow* window) {
  for (const auto& map : catalogue) {
    if (!map) break;
    if (!map->imagesLoaded || !map->view) continue;
    // The centre is taken before the resize and put back after, so the same picture point stays in
    // the middle.
    MapPoint centre = map->view->GetViewCentre();
    map->view->WindowResized(window);
    map->view->PositionView(&centre, nullptr);
  }
}

void CloseAllMaps(MapCatalogue& catalogue, CMap*& currentMap) {
  if (currentMap) RememberView(*currentMap);
  SettingsBatch batch;  // one write of the settings for every map
  for (auto& map : catalogue) {
    if (!map) break;
    // Only maps whose state was used have it saved; reset then destroys each map in turn.
    if (map->stateUsed) SaveMapState(*map);
    map.reset();
  }
  currentMap = nullptr;
}
