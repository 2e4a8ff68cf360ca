// The details page under the lists of the Browse and Search screens: the place's
// category (Search only), the lines serving it when it is a stop, and its details.
#pragma once

class CMap;
class HtmlPane;
struct Location;

inline constexpr char16_t kCategoryLabel[] = u"<font color=red>Category: </font>";
inline constexpr char16_t kLookupConnectionsOpen[] = u"<font color=red>";
inline constexpr char16_t kLookupLineEnd[] = u"<br>";
inline constexpr char16_t kLookupConnectionsEnd[] = u"<BR>";

// Writes the page of `location` into `pane`; `withCategory` adds the category line.
void WriteLookupDetails(CMap& map, const Location& location, bool withCategory, HtmlPane& pane);
