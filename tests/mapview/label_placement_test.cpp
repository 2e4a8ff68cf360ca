// The placement search for station names: never an overlap, first choices where there is
// room, the important names first where there is not.
#include "mapview/label_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Grid {
  std::vector<LabelRequest> requests;
  std::vector<MapPoint> markers;
};

// columns x rows stations `spacing` apart, each asking for a name of varied width.
Grid MakeGrid(int32_t columns, int32_t rows, int32_t spacing, int32_t height) {
  Grid grid;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      const MapPoint at{100 + c * spacing, 100 + r * spacing};
      LabelRequest request;
      request.anchor = at;
      request.width = 30 + (c * 7 + r * 13) % 60;
      request.height = height;
      request.marker = static_cast<int32_t>(grid.markers.size());
      grid.markers.push_back(at);
      grid.requests.push_back(request);
    }
  return grid;
}

LabelRect Box(const LabelRequest& request, const LabelPlace& place) {
  return {request.anchor.x + place.dx, request.anchor.y + place.dy,
          request.anchor.x + place.dx + request.width, request.anchor.y + place.dy + request.height};
}

// Every placed name inside the bounds, clear of every other name and of every marker box
// but its own. Returns the number placed.
int CheckNoOverlaps(const Grid& grid, const std::vector<LabelPlace>& places,
                    const LabelPlacementSettings& settings) {
  int placed = 0;
  for (size_t i = 0; i < places.size(); ++i) {
    if (!places[i].placed) continue;
    ++placed;
    const LabelRect a = Box(grid.requests[i], places[i]);
    EXPECT_TRUE(a.left >= settings.bounds.left && a.right <= settings.bounds.right &&
                a.top >= settings.bounds.top && a.bottom <= settings.bounds.bottom)
        << "name " << i << " leaves the picture";
    for (size_t j = i + 1; j < places.size(); ++j) {
      if (places[j].placed) {
        EXPECT_FALSE(a.Overlaps(Box(grid.requests[j], places[j]))) << i << " and " << j;
      }
    }
    const int32_t h = settings.markerHalf;
    for (size_t m = 0; m < grid.markers.size(); ++m) {
      if (static_cast<int32_t>(m) == grid.requests[i].marker) continue;
      const LabelRect box{grid.markers[m].x - h, grid.markers[m].y - h, grid.markers[m].x + h + 1,
                          grid.markers[m].y + h + 1};
      EXPECT_FALSE(a.Overlaps(box)) << "name " << i << " covers station " << m;
    }
  }
  return placed;
}

LabelPlacementSettings Settings(int32_t half, int32_t clearance) {
  LabelPlacementSettings settings;
  settings.markerHalf = half;
  settings.clearance = clearance;
  settings.margin = 1;
  settings.bounds = {0, 0, 2000, 2000};
  return settings;
}

TEST(LabelPlacement, ADenseGridHasNoOverlapsAndKeepsTheMostImportantNames) {
  // 20 x 20 stations 24 pixels apart: far from room for every name.
  const Grid grid = MakeGrid(20, 20, 24, 12);
  const LabelPlacementSettings settings = Settings(5, 7);
  const std::vector<LabelPlace> places = PlaceLabels(grid.requests, grid.markers, settings);
  const int placed = CheckNoOverlaps(grid, places, settings);
  EXPECT_GT(placed, 40);
  EXPECT_LT(placed, 400);
  // The first requests (the most important) always find a place.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(places[i].placed) << i;
}

TEST(LabelPlacement, WithRoomEveryNameTakesTheFirstChoice) {
  const Grid grid = MakeGrid(6, 6, 150, 12);
  const LabelPlacementSettings settings = Settings(14, 10);
  const std::vector<LabelPlace> places = PlaceLabels(grid.requests, grid.markers, settings);
  EXPECT_EQ(CheckNoOverlaps(grid, places, settings), 36);
  for (const LabelPlace& place : places) {
    EXPECT_EQ(place.candidate, 0);
    EXPECT_EQ(place.dx, 10);  // right of the station, centred on it
    EXPECT_EQ(place.dy, -6);
  }
}

TEST(LabelPlacement, BlockedOrCostlyPlacesAreAvoidedAndTheEdgeRespected) {
  // A station near the right edge cannot put its name right; a neighbour right below
  // blocks "below"; a cost that makes "left" dear leaves "above".
  Grid grid;
  grid.markers = {{1950, 500}, {1950, 530}};
  LabelRequest request;
  request.anchor = grid.markers[0];
  request.width = 80;
  request.height = 12;
  request.marker = 0;
  grid.requests = {request};
  LabelPlacementSettings settings = Settings(14, 10);
  std::vector<LabelPlace> places = PlaceLabels(grid.requests, grid.markers, settings);
  ASSERT_TRUE(places[0].placed);
  EXPECT_EQ(places[0].candidate, 1) << "left, since right leaves the picture";
  settings.cost = [](const LabelRect& rect, int32_t) { return rect.right <= 1950 ? 100 : 0; };
  places = PlaceLabels(grid.requests, grid.markers, settings);
  ASSERT_TRUE(places[0].placed);
  EXPECT_EQ(places[0].candidate, 2) << "above: below touches the other station's box";
  CheckNoOverlaps(grid, places, settings);
}

}  // namespace

namespace {

TEST(LabelPlacement, EveryCandidateStaysOffItsOwnMark) {
  // A bar across the anchor, one off to one side, and a bare point: each candidate of
  // every ring keeps the clearance from the mark it belongs to.
  const MapPoint at{500, 500};
  const LabelRect marks[] = {{490, 497, 511, 504}, {498, 480, 503, 502}, {}};
  for (const LabelRect& own : marks) {
    LabelRequest request;
    request.anchor = at;
    request.width = 50;
    request.height = 12;
    request.own = own;
    for (int32_t k = 0; k < kLabelCandidates; ++k) {
      const LabelRect rect = CandidateRect(request, 3, 5, k);
      const LabelRect kept{own.left - 2, own.top - 2, own.right + 2, own.bottom + 2};
      if (own.right > own.left) {
        EXPECT_FALSE(rect.Overlaps(kept)) << "candidate " << k;
      }
    }
    const LabelRect first = CandidateRect(request, 3, 5, 0);
    EXPECT_EQ(first.left, (own.right > own.left ? own.right : at.x) + 3) << "right, just past it";
    EXPECT_EQ(first.top, at.y - 6) << "centred on the station";
  }
}

TEST(LabelPlacement, TheSecondPassMakesRoomWithoutLosingAName) {
  const Grid grid = MakeGrid(8, 8, 30, 12);
  LabelPlacementSettings settings = Settings(5, 7);
  settings.ringStep = 8;
  settings.mostMoved = 0;
  const std::vector<LabelPlace> greedy = PlaceLabels(grid.requests, grid.markers, settings);
  settings.mostMoved = 2;
  const std::vector<LabelPlace> repaired = PlaceLabels(grid.requests, grid.markers, settings);
  const int before = CheckNoOverlaps(grid, greedy, settings);
  const int after = CheckNoOverlaps(grid, repaired, settings);
  EXPECT_GT(after, before);
  for (size_t i = 0; i < greedy.size(); ++i)
    if (greedy[i].placed) {
      EXPECT_TRUE(repaired[i].placed) << "name " << i << " lost";
    }
}

}  // namespace
