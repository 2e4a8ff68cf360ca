#include "gtfs/bend_points.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "gtfs/course_geometry.h"

namespace gtfs {

namespace {

struct Chain {
  std::vector<int32_t> points;   // station indices of the bend points, from -> to
  std::vector<double> lengths;   // pixels of each piece, one more than points
};

// The hop's time shared out by length, the parts adding up to the whole.
std::vector<int32_t> ShareTime(int32_t time, const std::vector<double>& lengths) {
  double total = 0;
  for (double l : lengths) total += l;
  std::vector<int32_t> parts;
  double along = 0;
  int32_t given = 0;
  for (size_t i = 0; i < lengths.size(); ++i) {
    along += lengths[i];
    const int32_t upTo = i + 1 == lengths.size() || total <= 0
                             ? time
                             : static_cast<int32_t>(std::lround(time * along / total));
    parts.push_back(upTo - given);
    given = upTo;
  }
  return parts;
}

}  // namespace

int32_t AddBendPoints(const Sketch& sketch, const Projection& projection, Network* network) {
  // One chain per edge, found by the stations at its ends (the first edge of a pair).
  std::map<std::pair<int32_t, int32_t>, Chain> chains;
  int32_t added = 0;
  for (const SketchEdge& edge : sketch.edges) {
    const int32_t a = sketch.nodes[edge.from].station, b = sketch.nodes[edge.to].station;
    if (a < 0 || b < 0 || a == b || chains.count({a, b})) continue;
    std::vector<size_t> kept;
    const std::vector<PixelPoint> course =
        CoursePixels(edge, projection, 1, kBendTolerance, &kept);
    Chain chain;
    for (size_t i = 1; i + 1 < kept.size(); ++i) {
      Station point;
      point.id = static_cast<int32_t>(network->stations.size()) + 1;
      point.latitude = edge.course[kept[i]].latitude;
      point.longitude = edge.course[kept[i]].longitude;
      chain.points.push_back(static_cast<int32_t>(network->stations.size()));
      network->stations.push_back(std::move(point));
      ++added;
    }
    for (size_t i = 0; i + 1 < course.size(); ++i)
      chain.lengths.push_back(
          std::hypot(course[i + 1].x - course[i].x, course[i + 1].y - course[i].y));
    Chain reversed{{chain.points.rbegin(), chain.points.rend()},
                   {chain.lengths.rbegin(), chain.lengths.rend()}};
    chains.emplace(std::make_pair(b, a), std::move(reversed));
    chains.emplace(std::make_pair(a, b), std::move(chain));
  }
  for (Variant& variant : network->variants) {
    for (Run& run : variant.runs) {
      if (network->lines[run.line].route < 0) continue;  // walking links go straight
      std::vector<int32_t> stations = {run.stations[0]};
      std::vector<int32_t> times;
      for (size_t h = 0; h < run.times.size(); ++h) {
        auto found = chains.find({run.stations[h], run.stations[h + 1]});
        if (found == chains.end() || found->second.points.empty()) {
          stations.push_back(run.stations[h + 1]);
          times.push_back(run.times[h]);
          continue;
        }
        const Chain& chain = found->second;
        stations.insert(stations.end(), chain.points.begin(), chain.points.end());
        stations.push_back(run.stations[h + 1]);
        for (int32_t part : ShareTime(run.times[h], chain.lengths)) times.push_back(part);
      }
      run.stations = std::move(stations);
      run.times = std::move(times);
    }
    // Glue is one hop: its service runs on to the hop's last bend point, and the glue
    // is the last piece. Where the service's run already makes the hop, that run's
    // last piece is the glue's.
    std::vector<Run> leadIns;
    for (Glue& glue : variant.glue) {
      bool made = false;
      for (const Run& run : variant.runs) {
        const size_t n = run.stations.size();
        if (run.service != glue.serviceIn || n < 2 || run.stations[n - 1] != glue.to ||
            network->stations[run.stations[n - 2]].name.size() > 0)
          continue;
        glue.from = run.stations[n - 2];
        glue.time = run.times.back();
        made = true;
        break;
      }
      auto found = chains.find({glue.from, glue.to});
      if (made || found == chains.end() || found->second.points.empty()) continue;
      const Chain& chain = found->second;
      std::vector<int32_t> parts = ShareTime(glue.time, chain.lengths);
      Run run;
      run.service = glue.serviceIn;
      run.line = glue.line;
      run.direction = glue.direction;
      run.frequency = glue.frequency;
      run.stations = {glue.from};
      run.stations.insert(run.stations.end(), chain.points.begin(), chain.points.end());
      run.times.assign(parts.begin(), parts.end() - 1);
      glue.from = chain.points.back();
      glue.time = parts.back();
      leadIns.push_back(std::move(run));
    }
    for (Run& run : leadIns) variant.runs.push_back(std::move(run));
  }
  network->bendPoints += added;
  return added;
}

}  // namespace gtfs
