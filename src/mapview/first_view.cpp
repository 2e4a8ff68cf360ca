#include "mapview/first_view.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "database/map.h"
#include "mapview/image.h"
#include "mapview/station_weights.h"

namespace {

struct Station {
  int32_t x, y, weight;
};

// Past this many stations, every n-th is tried as the centre: the answer barely moves and
// a large bus network still opens at once.
constexpr size_t kMostCentresTried = 1500;

}  // namespace

void PlaceFirstView(CMap& map) {
  if (!map.view || !map.view->valid) return;
  CImage& view = *map.view;
  const Category* stations = map.flowSet ? map.flowSet->category : nullptr;
  // A network dense enough to name every stop only closer (a city's buses) opens where
  // its main stops are named and a good part of it is seen.
  if (stations && stations->labelZoom > 0)
    view.SetZoomAtMost(std::min(stations->labelZoom, kFirstViewMostZoom));

  std::vector<Station> points;
  if (stations) {
    const auto weights = StationWeights(map);
    for (const Location* l = stations->firstLocation; l; l = l->next) {
      if (!l->name) continue;
      const auto found = weights.find(l);
      const int32_t lines = found != weights.end() ? found->second.ownLines : 0;
      points.push_back({l->x(), l->y(), std::max(lines, 1)});
    }
  }
  MapPoint centre{view.pictureWidth / 2, view.pictureHeight / 2};
  // The part of the picture the window shows at this zoom, picture pixels.
  const int32_t zoom = std::max(view.GeometryZoom(), 1);
  const int64_t halfWidth = int64_t{view.windowWidth} * 100 / zoom / 2;
  const int64_t halfHeight = int64_t{view.windowHeight} * 100 / zoom / 2;
  if (!points.empty()) {
    const size_t step = points.size() / kMostCentresTried + 1;
    int64_t best = -1;
    // Windows centred on each station, and shifted by a quarter window each way so that
    // a pair at the window's edges is found too.
    const int64_t shifts[][2] = {{0, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (size_t i = 0; i < points.size(); i += step) {
      for (const auto& shift : shifts) {
        const int64_t cx = points[i].x + shift[0] * halfWidth / 2;
        const int64_t cy = points[i].y + shift[1] * halfHeight / 2;
        int64_t covered = 0, sx = 0, sy = 0;
        for (const Station& s : points) {
          if (std::abs(s.x - cx) > halfWidth || std::abs(s.y - cy) > halfHeight) continue;
          covered += s.weight, sx += int64_t{s.x} * s.weight, sy += int64_t{s.y} * s.weight;
        }
        // Centred on what it covers, not on where the search stood.
        if (covered > best) {
          best = covered;
          centre = {static_cast<int32_t>(sx / covered), static_cast<int32_t>(sy / covered)};
        }
      }
    }
  }
  view.PositionView(&centre, nullptr);
  map.viewX = centre.x;
  map.viewY = centre.y;
  map.viewZoom = view.GetZoomPercent();
}
