// Where the map search looks, standing in for the device's whole file system:
// $MIVO_MAPS (folders separated by ":") when set; else the setting "Maps Folder" (the
// same form) when set; else $XDG_DATA_HOME/mivo/maps (~/.local/share/mivo/maps) and the
// sample maps installed with the program.
#pragma once

#include <string>
#include <vector>

#include "database/map_catalogue.h"

inline constexpr char16_t kMapsFolderValue[] = u"Maps Folder";

// The folders in search order, each ending with "/". Empty parts are dropped.
std::vector<std::u16string> MapsFolders();

// Fills an empty catalogue from the maps folders, in order; returns the count.
int ScanMapsFolders(MapCatalogue& catalogue);
