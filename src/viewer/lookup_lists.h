// What the lookup screens list: the map's categories and their named locations, name
// searches, and the order and prefix rules of their sorted lists. Categories of kind 1
// are never listed; locations without a name are skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/list_order.h"

class CMap;
struct Information;
struct Location;

inline constexpr int kSearchTextChars = 256;  // with the terminating zero
inline constexpr int kSearchLimit = 100;      // a search lists at most this many places
inline constexpr char16_t kSearchLimitedText[] = u"List limited to first 100 locations";

// The first of `items` (in list order) that begins with `prefix`, case folded; 0 for
// an empty prefix; -1 when none does.
int FirstStartingWith(const std::vector<std::u16string_view>& items, std::u16string_view prefix);

// The names of the listed categories, each once (exact comparison), in map order.
std::vector<const char16_t*> CategoryNames(const CMap& map);
// The named locations of every listed category called exactly `categoryName`, in map
// order.
std::vector<Location*> LocationsOfCategoriesNamed(const CMap& map, std::u16string_view name);
// The named locations whose folded name contains the folded `text`, in map order, at
// most `limit`. An empty text matches every named location.
std::vector<Location*> SearchLocations(const CMap& map, std::u16string_view text,
                                       size_t limit = kSearchLimit);

// Sorts locations by name, information pages by title, as the lists show them.
void SortByName(std::vector<Location*>& locations);
std::vector<Information*> SortedInformation(const CMap& map);

// The Search screen's text, kept for the whole run; "< ... >" at first, which the
// screen shows selected so that typing replaces it.
char16_t* KeptSearchText();
