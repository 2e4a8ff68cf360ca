/*
 * Weighs each location of the flow graph by the lines serving it. Nodes are indexed, walking flows
 * join them into complexes with union-find, lines of non-walking flows are credited to both the
 * node they leave and the node they reach, and each complex gathers its members' distinct lines.
 * Each location then gets its distinct colours and lines, from its node and its complex.
 */
#include "mapview/station_weights.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "database/map.h"

namespace {

// Walking flows are the ones whose boarding is no change.
bool IsWalk(const Flow& flow) { return flow.frequency == 0; }

}  // namespace

std::unordered_map<const Location*, StationWeight> StationWeights(const CMap& map) {
  std::unordered_map<const Location*, StationWeight> weights;
  if (!map.flowSet) return weights;
  std::vector<const FlowNode*> nodes;
  std::unordered_map<const FlowNode*, size_t> index;
  for (const FlowNode* node = map.flowSet->firstNode; node; node = node->next) {
    // Each node is listed once, in list order; index maps it to its slot.
    if (index.emplace(node, nodes.size()).second) nodes.push_back(node);
  }
  // Complexes: nodes joined by walking flows.
  std::vector<size_t> parent(nodes.size());
  std::iota(parent.begin(), parent.end(), size_t{0});
  const auto root = [&parent](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  std::vector<std::vector<const Line*>> own(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    for (const Flow* flow = nodes[i]->firstFlow; flow; flow = flow->nextOut) {
      if (IsWalk(*flow)) {
        const auto to = index.find(flow->to);
        // A walking link merges the two complexes; a link to a node outside the list is ignored.
        if (to != index.end()) parent[root(i)] = root(to->second);
      } else if (flow->line) {
        own[i].push_back(flow->line);
      }
    }
  }
  // Lines arriving count as well: a terminus has no flow leaving on its line.
  for (size_t i = 0; i < nodes.size(); ++i) {
    for (const Flow* flow = nodes[i]->firstFlow; flow; flow = flow->nextOut) {
      if (IsWalk(*flow) || !flow->line) continue;
      const auto to = index.find(flow->to);
      if (to != index.end()) own[to->second].push_back(flow->line);
    }
  }
  std::vector<std::vector<const Line*>> complexes(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    std::sort(own[i].begin(), own[i].end());
    own[i].erase(std::unique(own[i].begin(), own[i].end()), own[i].end());
    // All unions are done by now, so root(i) is final for every node.
    auto& lines = complexes[root(i)];
    lines.insert(lines.end(), own[i].begin(), own[i].end());
  }
  for (auto& lines : complexes) {
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  }
  // Counts distinct RGB values, so two lines of one colour count as one trunk.
  const auto colours = [](const std::vector<const Line*>& lines) {
    std::vector<uint32_t> seen;
    for (const Line* line : lines) {
      seen.push_back(static_cast<uint32_t>((line->red & 0xFF) << 16 | (line->green & 0xFF) << 8 |
                                           (line->blue & 0xFF)));
    }
    std::sort(seen.begin(), seen.end());
    return static_cast<int32_t>(std::unique(seen.begin(), seen.end()) - seen.begin());
  };
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i]->location) continue;
    // Several nodes can share a Location, and each field keeps the largest value among them; nodes
    // without a location still add their lines to the complex. Example: A walked to B, A with red
    // lines L1 and L2, B with blue L3, gives A ownLines 2, complexLines 3, complexColours 2.
    StationWeight& weight = weights[nodes[i]->location];
    weight.complexColours = std::max(weight.complexColours, colours(complexes[root(i)]));
    weight.ownLines = std::max(weight.ownLines, static_cast<int32_t>(own[i].size()));
    weight.complexLines =
        std::max(weight.complexLines, static_cast<int32_t>(complexes[root(i)].size()));
  }
  return weights;
}
