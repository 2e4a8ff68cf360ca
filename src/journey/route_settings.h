// What the route settings and services screens offer, worked out without the window
// system: the texts of their fixed lists, the journey points and variant names in the
// order the lists show them, the count of lines in use, and the pictures of the lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/map_records.h"

class CMap;

inline constexpr char16_t kRouteSettingsTitle[] = u"Route Settings";
inline constexpr char16_t kServicesTitle[] = u"Services";
inline constexpr char16_t kReverseText[] = u"Reverse";
inline constexpr char16_t kPreferredText[] = u"Preferred";
inline constexpr char16_t kTimeText[] = u"Time";
inline constexpr char16_t kTransfersText[] = u"Transfers";
inline constexpr char16_t kServicesText[] = u"Services";
inline constexpr char16_t kSelectText[] = u"Select";
// The search, as a button of its own that Enter presses.
inline constexpr char16_t kFindRouteText[] = u"Find Route";
// The preference list, in the order of the trip modes (route_search.h).
inline constexpr const char16_t* kPreferenceTexts[] = {u"Quickest Route", u"Fewest Changes"};

// The transfer times offered, tenths of a minute, in list order; an unknown stored time
// shows the default entry (10 minutes) until the user picks one.
inline constexpr int32_t kTransferTimes[] = {10, 50, 100, 150, 200, 300};
inline constexpr int kDefaultTransferIndex = 2;

// "1 minute", "5 minutes": whole minutes of `tenths`.
std::u16string TransferTimeText(int32_t tenths);
// The list index of `tenths`, or kDefaultTransferIndex when it is not offered.
int TransferIndexOf(int32_t tenths);
// "12/14": lines in use (not avoided) and all lines.
std::u16string ServicesCountText(const CMap& map);

// A named location of the loaded variant's category, as the start and end lists show it.
struct JourneyPoint {
  std::u16string name;
  Location* location;
};
// Every named location of the variant's category, in list order (ListsBefore; equal
// names keep the map's order); empty without a variant.
std::vector<JourneyPoint> JourneyPoints(const CMap& map);
// The names of the file's variants, sorted as JourneyPoints; empty when the file cannot
// be opened again (errorText says why).
std::vector<std::u16string> VariantNames(CMap& map);
// The lines in list order, sorted by name code unit by code unit (case-sensitive).
std::vector<Line*> LinesByName(const CMap& map);

// A line's picture: LinePictureWidth(s) x s pixels, 0xRRGGBB row by row, for an icon
// `s` pixels high: white with a band of the line's colour, hollow (two strips with white
// between) for style 2.
int LinePictureWidth(int s);
std::vector<uint32_t> LinePicture(const Line& line, int s);
