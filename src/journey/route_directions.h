// The route's directions as HTML pages: the overview (summary and every step) and the
// single step page of step mode, appended piece by piece to an HtmlPane.
// Texts from the map (names, direction texts) are inserted as they are.
// Main thread only. Nothing is written without a valid route.
#pragma once

#include <string>

#include "database/map_records.h"

class CMap;
class HtmlPane;

// Minutes shown for a time or frequency in tenths of a minute: any part of a minute
// counts as a whole one.
int32_t MinutesOf(int32_t tenths);

// Writes the whole overview page (BeginPage ... EndPage). Leaves stepIndex at 0.
void WriteRouteSummary(CMap& map, HtmlPane& pane);
// The overview page's words alone, for a page the caller begins and ends.
void WriteRouteSummaryBody(CMap& map, HtmlPane& pane);
// Appends the step at stepIndex and its alternatives to a page the caller has begun
// and will end. Does not move the walk.
void WriteRouteStep(CMap& map, HtmlPane& pane);
// Appends the "Or" lines of one step: the other services leaving `boarding` that reach
// `alighting` without a change, quickest first.
void WriteAlternatives(CMap& map, HtmlPane& pane, FlowNode* boarding, Flow* routeFlow,
                       FlowNode* alighting);
