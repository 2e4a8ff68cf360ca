// The information pane's page: what the main window's state says about the selection.
#pragma once

#include <cstdint>

class CMap;
class HtmlPane;
struct Location;

// Texts of the page, written once here.
inline constexpr char16_t kPaneHintOpen[] = u"<font color=#B0B0B0><center>";
inline constexpr char16_t kPaneHint[] = u"Drag here to resize";
inline constexpr char16_t kPaneHintClose[] = u"</center></font>";
inline constexpr char16_t kNameOpen[] = u"<b><font color=blue>";
inline constexpr char16_t kNameClose[] = u"</font></b>";
inline constexpr char16_t kConnectionsOpen[] = u"<br><font color=red>";
inline constexpr char16_t kConnections[] = u"Connections";
inline constexpr char16_t kConnectionsClose[] = u": </font>";
inline constexpr char16_t kLineSeparator[] = u"&#0044; ";
inline constexpr char16_t kNoLines[] = u"None";
inline constexpr char16_t kNearestStop[] = u"<br><font color=red>Nearest Stop: </font>";
inline constexpr char16_t kGpsLine[] = u"<br><font color=red>GPS: </font>";
inline constexpr char16_t kComputedMark[] = u" *";
inline constexpr double kMilesPerMetre = 0.0006213711922373339;

// The coloured swatch before a line name: "<font face=...>" with two black squares and
// "</font> " (Browse and Search use it as well). `dest` holds at least 64 characters.
void FormatLineSwatch(int32_t red, int32_t green, int32_t blue, char16_t* dest, int capacity);

// Rebuilds the pane's page: the route summary in the route overview, the current step
// in route mode, a hint with nothing selected, else the selected location's name,
// connections or nearest stop, details and co-ordinates. Nothing without a map or pane.
void ShowLocationInfo(CMap* map, const Location* selected, uint32_t viewFlags, HtmlPane* pane);
