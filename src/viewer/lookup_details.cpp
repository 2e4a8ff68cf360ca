/*
 * Writes one location's page for the lookup screens between BeginPage and EndPage. The page has an
 * optional category line, then, for flow-category locations, a connections heading and each
 * serving line with its colour swatch, then the location's details. The heading is built into one
 * string and added as a single piece. The line pieces follow the same pattern as the information
 * pane's connections list.
 */
#include "viewer/lookup_details.h"

#include <string>

#include "database/map.h"
#include "viewer/html_pane.h"
#include "viewer/location_info.h"

void WriteLookupDetails(CMap& map, const Location& location, bool withCategory, HtmlPane& pane) {
  BeginPage(pane);
  if (withCategory) {
    AddHtml(pane, kCategoryLabel);
    const Category* category = map.FindCategoryOfLocation(&location);
    if (category != nullptr && category->name != nullptr) AddHtml(pane, category->name);
    AddHtml(pane, kLookupLineEnd);
  }
  if (map.IsInFlowCategory(&location)) {
    std::u16string heading = kLookupConnectionsOpen;
    heading += kConnections;
    if (map.flowsCount > 1 && map.flowSet != nullptr && map.flowSet->name != nullptr) {
      heading += u" (";
      heading += map.flowSet->name;
      heading += u")";
    }
    heading += kConnectionsClose;
    AddHtml(pane, heading);
    bool any = false;
    if (FlowNode* node = map.FindNode(&location)) {
      // The call with true comes first and its result is dropped; lines are then taken with false
      // until null. They are separated only between entries, with "None" when there are none.
      map.NextLineAtNode(node, true);
      while (Line* line = map.NextLineAtNode(node, false)) {
        if (any) AddHtml(pane, kLineSeparator);
        char16_t swatch[96];
        FormatLineSwatch(line->red, line->green, line->blue, swatch, 96);
        std::u16string piece = swatch;
        piece += u"</font> ";
        if (line->name != nullptr) piece += line->name;
        AddHtml(pane, piece);
        any = true;
      }
    }
    if (!any) AddHtml(pane, kNoLines);
    AddHtml(pane, kLookupConnectionsEnd);
  }
  if (location.details != nullptr) AddHtml(pane, location.details);
  EndPage(pane);
}
