// The words and HTML pieces of the route directions pages, written once. Format
// strings are ASCII printf formats.
#pragma once

namespace directions {

// Overview heading and summary.
inline constexpr char16_t kTitleOpen[] = u"<b><font color=red><center>";
// Also closes the summary line after the changes count in WriteRouteSummaryBody, not only the
// title.
inline constexpr char16_t kTitleClose[] = u"</b></font></center>";
inline constexpr char16_t kOverview[] = u"Overview";
inline constexpr char16_t kSummaryOpen[] = u"<center><b><font color=blue>";
inline constexpr char16_t kTime[] = u"Time:";
// kValueOpen and kValueClose switch from blue to red around a number and back, so the number
// stands out within the blue summary line.
inline constexpr char16_t kValueOpen[] = u"</font><font color=red>";
inline constexpr char16_t kValueClose[] = u"</font><font color=blue>";
// Takes whole minutes from MinutesOf. The spaces on both sides keep it apart from "Time:" and the
// unit word: 25 tenths become 3 and read " 3 ".
inline constexpr char kMinutesValueFormat[] = " %d ";
inline constexpr char16_t kMinutes[] = u"minutes";
// Chosen only when the minute count is not above 1, so a count of 0 also reads "minute".
inline constexpr char16_t kMinute[] = u"minute";
// Separates the time from the changes on the one summary line.
inline constexpr char16_t kSummarySpace[] = u" &nbsp;";
inline constexpr char16_t kChanges[] = u"Changes:";
// No trailing space, because the line is closed right after the number.
inline constexpr char kChangesValueFormat[] = " %d";
inline constexpr char16_t kLineBreak[] = u"<br>";

// One step.
inline constexpr char kStepFormat[] = "Step %d/%d ";
// Opens the arrival block, written for the last step or when the step has no flow to leave by.
inline constexpr char16_t kArrivalOpen[] = u"<center><b><font color=black> ";
inline constexpr char16_t kArriveAt[] = u"Arrive at";
inline constexpr char16_t kArrivalName[] = u"</font><font color=blue> ";
inline constexpr char16_t kArrivalClose[] = u"</b></center></font>";
inline constexpr char16_t kHeadingOpen[] = u"<center><b><font color=blue>";
inline constexpr char16_t kHeadingTo[] = u"</font><font color=black> ";
inline constexpr char16_t kTo[] = u"to";
inline constexpr char16_t kHeadingDestination[] = u" </font><font color=blue>";
inline constexpr char16_t kHeadingClose[] = u"</font></b></center>";
inline constexpr char16_t kTextOpen[] = u"<font color=black><b>";
inline constexpr char16_t kTextClose[] = u"</b></font>";
// kDepart and kViaThe are used only at the route's start node, and kAt and kChangeToThe at every
// other step. kViaThe also begins each "Or" line.
inline constexpr char16_t kDepart[] = u"Depart";
inline constexpr char16_t kViaThe[] = u"via the";
inline constexpr char16_t kAt[] = u"At";
inline constexpr char16_t kChangeToThe[] = u"change to the";
inline constexpr char16_t kSpace[] = u" ";
// kDirectionOpen and kDirectionClose wrap a flow's direction text, and are written only when the
// flow has one.
inline constexpr char16_t kDirectionOpen[] = u"(";
inline constexpr char16_t kDirectionClose[] = u") ";
// Precedes the first terminus; kOr precedes each further one.
inline constexpr char16_t kTowards[] = u"towards";
inline constexpr char16_t kOr[] = u"or";
inline constexpr char16_t kFor[] = u"for";
// Fills both the stop count and the minutes of a service frequency.
inline constexpr char kCountFormat[] = " %d ";
inline constexpr char16_t kStop[] = u"stop";
// kStop is chosen only for a count of exactly 1, so 0 reads "stops".
inline constexpr char16_t kStops[] = u"stops";
inline constexpr char16_t kFullStop[] = u".";
// Followed by the frequency's minutes and then kMinutes, which is plural whatever the number.
inline constexpr char16_t kServiceRunsEvery[] = u"Service runs every";

// "Or" alternatives.
inline constexpr char16_t kAlternativeOpen[] = u"<br><b><font color=blue>";
inline constexpr char16_t kAlternativeOr[] = u"Or";
inline constexpr char16_t kAlternativeText[] = u"</font><font color=black> ";
// The extra whole minutes and then a unit word: 35 tenths more than the leg read " (+3 minutes)".
inline constexpr char kExtraFormat[] = " (+%d %s)";

// Lines added after the specified words: the waiting the plan leaves out, and the
// other criterion's answer.
inline constexpr char kAllowFormat[] = "Allow about %d %s (%d-%d) with waiting";
inline constexpr char kOtherAnswerFormat[] = "%s: %d %s, %d %s: %s, %s";
// These are plain char like the formats, so each can fill a %s directly.
inline constexpr char kFewestChangesName[] = "Fewest changes";
inline constexpr char kQuickestName[] = "Quickest";
inline constexpr char kChange[] = "change";
inline constexpr char kChangesWord[] = "changes";
inline constexpr char kMinuteWord[] = "minute";
inline constexpr char kMinutesWord[] = "minutes";
inline constexpr char kLongerFormat[] = "%d %s longer";
inline constexpr char kShorterFormat[] = "%d %s shorter";
inline constexpr char kNoLonger[] = "no longer";
inline constexpr char kNoShorter[] = "no shorter";
inline constexpr char kOneChangeFewer[] = "one change fewer";
inline constexpr char kOneChangeMore[] = "one change more";
inline constexpr char kChangesFewerFormat[] = "%d changes fewer";
inline constexpr char kChangesMoreFormat[] = "%d changes more";
inline constexpr char kAlsoFewestChanges[] = "This is also the route with the fewest changes.";
inline constexpr char kAlsoQuickest[] = "This is also the quickest route.";
// A page ends with a line break already, so the notes follow it as one block.
inline constexpr char16_t kNoteOpen[] = u"<center><font color=black>";
inline constexpr char16_t kNoteClose[] = u"</font></center>";

}  // namespace directions
