#include "journey/route_messages.h"

#include "database/map.h"

std::u16string NoRouteMessage(const CMap& map) {
  namespace m = route_messages;
  std::u16string message = m::kNoRoute;
  if (!map.startLocation || !map.endLocation)
    message.append(m::kLineSeparator).append(m::kSetStartAndEnd);
  else if (map.startLocation == map.endLocation)
    message.append(m::kLineSeparator).append(m::kSameStartAndEnd);
  if (map.CountAvoidedLines() != 0) message.append(m::kLineSeparator).append(m::kServicesDisabled);
  return message;
}
