// The order of lines side by side on small networks drawn by hand, where the fewest
// crossings can be seen.
#include "gtfs/line_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "gtfs/course_geometry.h"
#include "gtfs/map_projection.h"

namespace {

// Nodes on a grid of (x, y) hundredths of a degree near the equator, so that the map
// keeps the grid's shape; lines as the node sequences they run along.
struct Network {
  std::vector<std::pair<int, int>> nodes;
  std::vector<std::vector<int>> lines;
};

gtfs::Sketch MakeSketch(const Network& n) {
  gtfs::Sketch sketch;
  for (const auto& [x, y] : n.nodes)
    sketch.nodes.push_back({{y / 100.0, x / 100.0}, static_cast<int32_t>(sketch.nodes.size())});
  std::map<std::pair<int, int>, int32_t> edgeOf;
  std::set<gtfs::SketchThrough> throughs;
  for (size_t l = 0; l < n.lines.size(); ++l) {
    sketch.lines.push_back({static_cast<uint32_t>(l)});
    std::vector<int32_t> edges;
    for (size_t k = 0; k + 1 < n.lines[l].size(); ++k) {
      const auto key = std::minmax(n.lines[l][k], n.lines[l][k + 1]);
      auto [entry, added] = edgeOf.emplace(key, static_cast<int32_t>(sketch.edges.size()));
      if (added) {
        gtfs::SketchEdge edge;
        edge.from = key.first;
        edge.to = key.second;
        edge.course = {sketch.nodes[key.first].at, sketch.nodes[key.second].at};
        sketch.edges.push_back(edge);
      }
      sketch.edges[entry->second].lines.push_back(static_cast<int32_t>(l));
      edges.push_back(entry->second);
    }
    for (size_t k = 0; k + 1 < edges.size(); ++k)
      throughs.insert({n.lines[l][k + 1], static_cast<int32_t>(l),
                       std::min(edges[k], edges[k + 1]), std::max(edges[k], edges[k + 1])});
  }
  sketch.throughs.assign(throughs.begin(), throughs.end());
  return sketch;
}

std::vector<gtfs::EdgeEnds> Ends(const gtfs::Sketch& sketch) {
  gtfs::Projection projection;
  std::string error;
  EXPECT_TRUE(gtfs::MakeProjection(gtfs::StationArea(sketch), 1000, &projection, &error)) << error;
  return gtfs::EdgeAngles(sketch, projection);
}

TEST(LineOrder, FewestCrossingsOnSmallNetworks) {
  struct Case {
    const char* name;
    Network network;
    int32_t naiveCrossings, bestCrossings, bestSeparations;
  } cases[] = {
      // Three lines share a trunk west to east, then line 0 turns south, line 1 north
      // and line 2 goes on: in line order 0 rides left (north) and crosses both.
      {"fork",
       {{{0, 0}, {1, 0}, {2, 0}, {3, -1}, {3, 1}, {3, 0}},
        {{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 2, 5}}},
       2, 0, 0},
      // Two lines come in from the north and south and leave the other way round: one
      // crossing whatever the order.
      {"swap",
       {{{0, 1}, {0, -1}, {1, 0}, {2, 0}, {3, 1}, {3, -1}}, {{0, 2, 3, 5}, {1, 2, 3, 4}}},
       1, 1, 0},
      // A third line joins the trunk from the south and leaves it to the north: it
      // crosses both others, and they need not part for it (in its middle they would).
      {"joining",
       {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, -1}, {3, 1}},
        {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {5, 1, 2, 3, 6}}},
       2, 2, 0},
  };
  for (const Case& c : cases) {
    const gtfs::Sketch sketch = MakeSketch(c.network);
    const auto ends = Ends(sketch);
    const gtfs::OrderFigures naive =
        gtfs::CountOrderFigures(sketch, ends, gtfs::NaiveOrder(sketch));
    EXPECT_EQ(naive.crossings, c.naiveCrossings) << c.name;
    const gtfs::LineOrder best = gtfs::OptimiseOrder(sketch, ends);
    const gtfs::OrderFigures figures = gtfs::CountOrderFigures(sketch, ends, best);
    EXPECT_EQ(figures.crossings, c.bestCrossings) << c.name;
    EXPECT_EQ(figures.separations, c.bestSeparations) << c.name;
    // Each edge keeps its own lines, in some order.
    for (size_t e = 0; e < sketch.edges.size(); ++e) {
      std::vector<int32_t> lines = best[e];
      std::sort(lines.begin(), lines.end());
      EXPECT_EQ(lines, sketch.edges[e].lines) << c.name << " edge " << e;
    }
  }
}

TEST(LineOrder, ARunOfPlainStopsKeepsOneOrder) {
  // Two lines along four stops, the southern one in from and out to the south: every
  // edge between carries them in the same order, north line on the left going east.
  const Network network{{{0, 1}, {0, -1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {5, -1}},
                        {{1, 2, 3, 4, 5, 7}, {0, 2, 3, 4, 5, 6}}};
  const gtfs::Sketch sketch = MakeSketch(network);
  const auto ends = Ends(sketch);
  const gtfs::LineOrder best = gtfs::OptimiseOrder(sketch, ends);
  EXPECT_EQ(gtfs::CountOrderFigures(sketch, ends, best).crossings, 0);
  for (size_t e = 0; e < sketch.edges.size(); ++e) {
    if (sketch.edges[e].lines.size() == 2) {
      EXPECT_EQ(best[e], (std::vector<int32_t>{1, 0})) << e;
    }
  }
}

}  // namespace
