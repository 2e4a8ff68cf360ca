// Writes the map database text for an imported network. The file is code page 1252
// when every character has a place there, else UTF-16 little-endian with its byte-order
// mark; lines end with CR LF. "<Mivo Version>" and "<Name>" come first, where the
// catalogue looks for them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gtfs/map_projection.h"
#include "gtfs/network.h"

namespace gtfs {

// The loader reads lines into a buffer of this many characters.
inline constexpr size_t kLongestDatabaseLine = 65535;
inline constexpr char kDatabaseVersion[] = "420";
inline constexpr char kCategoryName[] = "Stations";

struct InformationPage {
  std::string title;  // plain text
  std::string html;   // an HTML fragment on one line
};

// A "<Related Maps>" entry: an area of this picture and the same place in another map's.
struct RelatedLink {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  std::string mapName;
  int32_t otherLeft = 0, otherTop = 0, otherRight = 0, otherBottom = 0;
};

struct DatabaseParts {
  std::string mapName, secondText, thirdText;  // no commas (checked by the caller)
  std::vector<InformationPage> pages;
  int32_t labelZoom = 100;
  std::string pictureFile;
  std::string overviewFile;
  int32_t overviewWidth = 0, overviewHeight = 0;
  std::vector<RelatedLink> related;
};

// The whole file as bytes. False with an error when a line would not fit the loader.
bool WriteDatabase(const Network& network, const Projection& projection, const DatabaseParts& parts,
                   std::string* bytes, std::string* error);

// "," as the database writes it inside a field.
std::string EscapeCommas(std::string_view text);

// The picture position of each station, packed as the map stores it (x high, y low).
std::vector<std::pair<int32_t, int32_t>> StationPositions(const Network& network,
                                                          const Projection& projection);

}  // namespace gtfs
