/*
 * Builds the text shown after a failed route search and checks whether the end can be reached at
 * all. NoRouteMessage starts from the fixed apology and adds at most one reason line, chosen in
 * order: a missing start or end, the same start and end, then no chain of flows joining them. A
 * warning line follows whenever any line is avoided. EndReachableFromStart walks every outgoing
 * flow depth first and pays no heed to avoidance.
 */
#include "journey/route_messages.h"

#include <unordered_set>
#include <vector>

#include "database/map.h"

bool EndReachableFromStart(const CMap& map) {
  const FlowNode* from = map.FindNode(map.startLocation);
  const FlowNode* to = map.FindNode(map.endLocation);
  if (from == nullptr || to == nullptr) return false;
  // Every node that is ever pushed goes into seen, so each node is expanded once and cycles in the
  // flow graph still let the walk end.
  std::unordered_set<const FlowNode*> seen{from};
  std::vector<const FlowNode*> pending{from};
  while (!pending.empty()) {
    const FlowNode* node = pending.back();
    pending.pop_back();
    if (node == to) return true;
    for (const Flow* flow = node->firstFlow; flow != nullptr; flow = flow->nextOut) {
      if (flow->to != nullptr && seen.insert(flow->to).second) pending.push_back(flow->to);
    }
  }
  return false;
}

std::u16string NoRouteMessage(const CMap& map) {
  namespace m = route_messages;
  std::u16string message = m::kNoRoute;
  // The reasons are tested in order, so with the start set and the end null the text reads "Sorry,
  // unable to find a route." then "Please set the Start and End points.".
  if (!map.startLocation || !map.endLocation) {
    message.append(m::kLineSeparator).append(m::kSetStartAndEnd);
  } else if (map.startLocation == map.endLocation) {
    message.append(m::kLineSeparator).append(m::kSameStartAndEnd);
  } else if (!EndReachableFromStart(map)) {
    // Avoided lines are not the cause here: even all of them would not make the trip.
    const char16_t* start = map.startLocation->name ? map.startLocation->name : m::kUnnamedStart;
    const char16_t* end = map.endLocation->name ? map.endLocation->name : m::kUnnamedEnd;
    message.append(m::kLineSeparator)
        .append(m::kNoLineLeadsFrom)
        .append(start)
        .append(m::kNoLineLeadsTo)
        .append(end)
        .append(m::kNoLineLeadsEnd);
  }
  // This is checked apart from the reason, so one message can hold both a reason and the warning.
  if (map.CountAvoidedLines() != 0) message.append(m::kLineSeparator).append(m::kServicesDisabled);
  return message;
}
