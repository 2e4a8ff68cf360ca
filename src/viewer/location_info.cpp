// The location page of the information pane.
#include "viewer/location_info.h"

#include <cstdio>
#include <string>

#include "database/map.h"
#include "journey/route_directions.h"
#include "journey/route_notes.h"
#include "platform/c_number_format.h"
#include "platform/wide_text.h"
#include "viewer/html_pane.h"
#include "viewer/view_flags.h"

// Only the low byte of each channel is used, packed as RRGGBB: red 255, green 128, blue 0 gives
// color=#FF8000. The font tag is left open after the two squares, and callers append "</font> "
// themselves. The result is copied into dest, bounded by capacity.
void FormatLineSwatch(int32_t red, int32_t green, int32_t blue, char16_t* dest, int capacity) {
  char prefix[64];
  const unsigned colour = (static_cast<unsigned>(red & 0xFF) << 16) |
                          (static_cast<unsigned>(green & 0xFF) << 8) | (blue & 0xFF);
  std::snprintf(prefix, sizeof prefix, "<font face=\"courier new\" color=#%06X>", colour);
  std::u16string text = FromUtf8(prefix);
  text += u"\u25A0\u25A0";
  CopyText(dest, static_cast<size_t>(capacity), text);
}

// The flags are tested in order, so the route overview wins over route mode and both win over the
// selection. The overview branch calls no BeginPage or EndPage here. Each other branch opens and
// closes its own page.
void ShowLocationInfo(CMap* map, const Location* selected, uint32_t viewFlags, HtmlPane* pane) {
  if (map == nullptr || pane == nullptr) return;
  if (viewFlags & VF_ROUTE_OVERVIEW) {
    WriteNotedRouteSummary(*map, *pane);
    return;
  }
  if (viewFlags & VF_ROUTE_MODE) {
    BeginPage(*pane);
    WriteRouteStep(*map, *pane);
    WriteStepNotes(*map, *pane);
    EndPage(*pane);
    return;
  }
  if (selected == nullptr) {
    BeginPage(*pane);
    AddHtml(*pane, kPaneHintOpen);
    AddHtml(*pane, kPaneHint);
    AddHtml(*pane, kPaneHintClose);
    EndPage(*pane);
    return;
  }

  double latitude = 0, longitude = 0;
  bool computed = false;
  // A stored 0,0 counts as no co-ordinates, so the position is derived from the picture point, and
  // computed adds the asterisk to the GPS line. If the conversion fails or yields 0,0, neither the
  // GPS line nor the nearest-stop line is written.
  if (selected->latitude == 0 && selected->longitude == 0) {
    double lat = 0, lon = 0;
    if (map->PictureToGeo(selected->x(), selected->y(), &lat, &lon)) {
      latitude = lat, longitude = lon, computed = true;
    }
  } else {
    latitude = selected->latitude, longitude = selected->longitude;
  }
  const bool hasCoordinates = !(latitude == 0 && longitude == 0);

  BeginPage(*pane);
  AddHtml(*pane, kNameOpen);
  if (selected->name != nullptr) AddHtml(*pane, selected->name);
  AddHtml(*pane, kNameClose);

  if (map->IsInFlowCategory(selected)) {
    AddHtml(*pane, kConnectionsOpen);
    AddHtml(*pane, kConnections);
    // The flow set's name is added to the heading only when flowsCount is above 1 and the set and
    // its name exist.
    if (map->flowsCount > 1 && map->flowSet != nullptr && map->flowSet->name != nullptr) {
      AddHtml(*pane, u" (");
      AddHtml(*pane, map->flowSet->name);
      AddHtml(*pane, u")");
    }
    AddHtml(*pane, kConnectionsClose);
    FlowNode* node = map->FindNode(selected);
    bool any = false;
    if (node != nullptr) {
      // The call with true comes first and its result is dropped; lines are then taken with false
      // until it returns null. Separators go only between lines, and "None" is written when the
      // node is missing or yields no line.
      map->NextLineAtNode(node, true);
      while (Line* line = map->NextLineAtNode(node, false)) {
        if (any) AddHtml(*pane, kLineSeparator);
        char16_t swatch[96];
        FormatLineSwatch(line->red, line->green, line->blue, swatch, 96);
        std::u16string piece = swatch;
        piece += u"</font> ";
        if (line->name != nullptr) piece += line->name;
        AddHtml(*pane, piece);
        any = true;
      }
    }
    if (!any) AddHtml(*pane, kNoLines);
  } else if (hasCoordinates) {
    double distance = 0;
    if (const Location* stop = map->NearestStopToCoordinates(latitude, longitude, &distance)) {
      std::u16string piece = kNearestStop;
      if (stop->name != nullptr) piece += stop->name;
      AddHtml(*pane, piece);
      // The distance is in metres: 1609 prints as " (1609m / 1.00miles)".
      AddHtml(*pane,
              FromUtf8(FormatC(" (%.0fm / %.2fmiles)", distance, distance * kMilesPerMetre)));
    }
  }

  if (selected->details != nullptr) {
    AddHtml(*pane, u"<br>");
    AddHtml(*pane, selected->details);
  }
  if (hasCoordinates) {
    AddHtml(*pane, kGpsLine);
    if (computed) AddHtml(*pane, kComputedMark);
    AddHtml(*pane, FromUtf8(FormatC(" %f,%f", latitude, longitude)));
  }
  EndPage(*pane);
}
