// What the route pages say beyond their specified words, appended after them: the
// range of time to allow with waiting, and how the other criterion's answer compares.
#pragma once

#include <string>

#include "journey/both_routes.h"

class CMap;
class HtmlPane;

// "Allow about 57 minutes (51-63) with waiting" for the answer: its time plus the
// expected wait, between its time and its time plus the worst wait. Empty when the
// route waits for nothing (walking only).
std::u16string WaitsLine(const RouteAnswer& answer);

// How the answer not shown compares with the one shown (`shown` a criterion), e.g.
// "Fewest changes: 58 minutes, 0 changes: 7 minutes longer, one change fewer", or
// the line saying the shown one is also the other criterion's answer.
std::u16string OtherAnswerLine(const BothRoutes& both, int shown);

// The whole overview page (BeginPage ... EndPage) with, after its own words, the waits
// line and the line on the other criterion's answer (searched aside, see
// AnswersForShownRoute). Nothing without a route.
void WriteNotedRouteSummary(CMap& map, HtmlPane& pane);

// After a step page's own words: the waits line of the leg boarded at this step.
// Nothing at the arrival, on a walking leg or riding on.
void WriteStepNotes(const CMap& map, HtmlPane& pane);
