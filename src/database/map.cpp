#include "database/map.h"

#include "database/database_format.h"
#include "database/search_graph.h"
#include "mapview/image.h"
#include "platform/path.h"
#include "platform/wide_text.h"

CMap::CMap(const char16_t* path) {
  CopyText(databasePath, kPathChars, View(path));
  CopyText(mapFolder, kPathChars, databasePath);
  FolderOf(mapFolder);
  ReadMapName();
}

CMap::~CMap() {
  view.reset();
  delete[] routeMarks;
  ReleaseDatabase();
}

void CMap::GetErrorText(char16_t* dest) const { CopyText(dest, kPathChars, errorText); }

void CMap::ReleaseDatabase() {
  searchGraph.reset();  // it points into the records given back next
  arena.Release();
  committedSize = 0;
  loaded = 0;
  routeValid = 0;  // the route is held in the records just given back
  version = nullptr;
  name = nullptr;
  firstInformation = nullptr;
  firstCategory = nullptr;
  firstLine = nullptr;
  firstDirection = nullptr;
  flowSet = nullptr;
  images = nullptr;
  overviewImage = nullptr;
  firstRelatedMap = nullptr;
  firstGpsArea = nullptr;
  chosenLocation = nullptr;
  startLocation = nullptr;
  endLocation = nullptr;
  informationCategory = nullptr;
  browseCategory = nullptr;
  browseLocation = nullptr;
  flowsCount = 0;
}

void CMap::ReadMapName() {
  CTextFile file;
  if (!file.Open(databasePath, dab::kNameReadLimit)) {
    CopyText(errorText, kPathChars, dab::kErrOpen);
    return;
  }
  if (!file.FindSection(dab::kVersionTag)) {
    CopyText(errorText, kPathChars, dab::kErrNoVersionSection);
    return;
  }
  if (!file.FindSection(dab::kNameTag)) {
    CopyText(errorText, kPathChars, dab::kErrNoNameSection);
    return;
  }
  if (file.ReadLine(mapName, kPathChars) <= 0) {
    CopyText(errorText, kPathChars, dab::kErrNoMapName);
    mapName[0] = 0;
    return;
  }
  // The name is the first field; a line starting with "," gives an empty name, and
  // the catalogue leaves such a map out.
  for (char16_t* p = mapName; *p; ++p) {
    if (*p == u',') {
      *p = 0;
      break;
    }
  }
}
