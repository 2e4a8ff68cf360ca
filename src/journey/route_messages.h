// What the route settings screen says when no route is found, written once; the
// screen shows it in a message box, mivo-tool prints it line by line.
#pragma once

#include <string>

class CMap;

namespace route_messages {

inline constexpr char16_t kNoRoute[] = u"Sorry, unable to find a route.";
inline constexpr char16_t kSetStartAndEnd[] = u"Please set the Start and End points.";
inline constexpr char16_t kSameStartAndEnd[] = u"Start and End points are the same.";
inline constexpr char16_t kServicesDisabled[] = u"Warning, some services are disabled.";
// "No line in this timetable leads from START to END."
inline constexpr char16_t kNoLineLeadsFrom[] = u"No line in this timetable leads from ";
inline constexpr char16_t kNoLineLeadsTo[] = u" to ";
inline constexpr char16_t kNoLineLeadsEnd[] = u".";
inline constexpr char16_t kUnnamedStart[] = u"the start";
inline constexpr char16_t kUnnamedEnd[] = u"the end";
inline constexpr char16_t kLineSeparator[] = u"\n";
inline constexpr char16_t kErrorTitle[] = u"Error";

}  // namespace route_messages

// The message after a failed search, its lines joined with "\n": why there is no
// route where that is known, and a warning when some lines are avoided.
std::u16string NoRouteMessage(const CMap& map);

// True when some chain of flows of the loaded timetable, any line, avoided or not,
// leads from the start's node to the end's.
bool EndReachableFromStart(const CMap& map);
