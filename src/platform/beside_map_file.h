// Files a map keeps beside its database (its places, its live-information cache). An
// installed map sits in a folder its user cannot write, so such a file then lives in
// the user's data folder instead, under "beside-maps/" followed by the map folder's
// absolute path: two maps of the same name in different folders never share a file.
// Once a copy exists there it is the one read and written.
#pragma once

#include <string>

inline constexpr char kBesideMapsFolder[] = "beside-maps";

// The copy of the file in the user's data folder; empty when there is no data folder.
std::string UserCopyOf(const std::string& besideMap);

// The file to read: the user's copy when it exists, else the one beside the map.
std::string BesideMapReadPath(const std::string& besideMap);

// The file to write: the user's copy when it exists or when the map's folder cannot be
// written (its folders are then made), else the one beside the map.
std::string BesideMapWritePath(const std::string& besideMap);
