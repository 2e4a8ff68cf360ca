/*
 * Lookups over the arena's linked lists. Each one is built on FindFirst, which follows `next` from
 * the head it is given and returns the first record the predicate accepts. CMap adds helpers to
 * find a location's flow node and category and its nearest named point, and a per-node walk over
 * lines that keeps its place in each flow's active flag.
 */
#include "database/map_queries.h"

#include <climits>

#include "database/map.h"
#include "platform/wide_text.h"

namespace {

// A null head gives null; the cost grows with the length of the list.
template <typename T, typename Match>
T* FindFirst(T* first, Match match) {
  for (T* record = first; record; record = record->next)
    if (match(*record)) return record;
  return nullptr;
}

}  // namespace

Category* FindCategoryByName(const char16_t* name, Category* first) {
  return FindFirst(first, [&](const Category& c) { return TextEquals(c.name, name); });
}

Location* FindLocationById(int32_t id, Location* first) {
  return FindFirst(first, [&](const Location& l) { return l.id == id; });
}

Location* FindLocationByName(const char16_t* name, Location* first) {
  return FindFirst(first, [&](const Location& l) { return l.name && TextEquals(l.name, name); });
}

Information* FindInformationByTitle(const char16_t* title, Information* first) {
  return FindFirst(first, [&](const Information& i) { return TextEquals(i.title, title); });
}

Line* FindLineById(int32_t id, Line* first) {
  return FindFirst(first, [&](const Line& l) { return l.id == id; });
}

Direction* FindDirectionById(int32_t id, Direction* first) {
  return FindFirst(first, [&](const Direction& d) { return d.id == id; });
}

// Nodes are matched by the address of their location, through the ArenaLink's conversion to a
// pointer; without a flow set the result is null.
FlowNode* CMap::FindNode(const Location* location) const {
  if (!flowSet) return nullptr;
  return FindFirst(flowSet->firstNode, [&](const FlowNode& n) { return n.location == location; });
}

// Membership is decided by address in the flow category's own list, not by id or name.
int CMap::IsInFlowCategory(const Location* location) const {
  if (!location || !flowSet || !flowSet->category) return 0;
  return FindFirst(flowSet->category->firstLocation,
                   [&](const Location& l) { return &l == location; })
             ? 1
             : 0;
}

// Returns the first category, in list order, whose list holds this very record; null when none
// does.
Category* CMap::FindCategoryOfLocation(const Location* location) const {
  return FindFirst(firstCategory, [&](const Category& c) {
    return FindFirst(c.firstLocation, [&](const Location& l) { return &l == location; }) != nullptr;
  });
}

// Squared distances are kept in 64 bits so that 16-bit coordinates cannot overflow. Categories of
// kind 2 and unnamed points are skipped, and a tie keeps the point found first. A point is picked
// only when its squared distance is below INT32_MAX.
Location* CMap::FindNearestLocation(int x, int y, int radius) const {
  Location* best = nullptr;
  int64_t bestDistance = INT32_MAX;
  for (Category* category = firstCategory; category; category = category->next) {
    if (category->kind == 2) continue;
    for (Location* location = category->firstLocation; location; location = location->next) {
      if (!location->name) continue;
      int64_t dx = int64_t{x} - location->x();
      int64_t dy = int64_t{y} - location->y();
      int64_t d = dx * dx + dy * dy;
      if (d < bestDistance) {
        bestDistance = d;
        best = location;
      }
    }
  }
  // Radius 10 with the nearest point at dx 6, dy 8 gives d = 100, which is not above 100, so that
  // point is returned.
  if (bestDistance > int64_t{radius} * radius) return nullptr;
  return best;
}

int CMap::CountLines() const {
  int count = 0;
  for (Line* line = firstLine; line; line = line->next) ++count;
  return count;
}

int CMap::CountAvoidedLines() const {
  int count = 0;
  for (Line* line = firstLine; line; line = line->next)
    if (line->avoided) ++count;
  return count;
}

// A restart sets every outgoing flow active and returns null. Each later call takes the first
// active flow, clears all flows on its line and returns that line. Flows on lines A, B, A
// therefore give A, then B, then null.
Line* CMap::NextLineAtNode(FlowNode* node, bool restart) {
  if (!node) return nullptr;
  if (restart) {
    for (Flow* flow = node->firstFlow; flow; flow = flow->nextOut) flow->active = 1;
    return nullptr;
  }
  Flow* first = nullptr;
  for (Flow* flow = node->firstFlow; flow && !first; flow = flow->nextOut)
    if (flow->active) first = flow;
  if (!first) return nullptr;
  for (Flow* flow = first; flow; flow = flow->nextOut)
    if (flow->line == first->line) flow->active = 0;
  return first->line;
}

// A null dest restarts the walk and returns 0; otherwise 1 when a line name was copied, and 0 when
// the lines have run out.
int CMap::NextLineNameAtNode(FlowNode* node, char16_t* dest, int capacity) {
  if (!dest) {
    NextLineAtNode(node, true);
    return 0;
  }
  Line* line = NextLineAtNode(node, false);
  if (!line) return 0;
  CopyText(dest, static_cast<size_t>(capacity), line->name);
  return 1;
}
