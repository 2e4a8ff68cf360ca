// FindRoute against the textbook Dijkstra over flows, query by query, on generated
// networks of 20 000 locations and 60 000 flows and of 100 000 locations and 700 000
// flows, and on any map database named in MIVO_BENCH_MAPS (paths separated by ":") or
// shipped in data/maps, with a generated network of a metro's size (600 locations,
// 1800 flows) beside them, and on the Brooklyn bus map (bus_map.h). Each benchmark runs random
// start/end pairs once (1000, or 40 on the largest network, whose textbook search takes a tenth of
// a second) and reports the median time per query of both searches and their ratio; "mismatches"
// counts pairs where they disagree.
// Times are the thread's CPU time, so a busy machine blurs them less than wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "../tests/support/flow_dijkstra.h"
#include "../tests/support/map_paths.h"
#include "../tests/support/random_network.h"
#include "../tests/support/temp_dir.h"
#include "bench_table.h"
#include "bus_map.h"
#include "database/map.h"
#include "journey/route_search.h"
#include "platform/wide_text.h"

namespace {

struct LoadedMap {
  std::unique_ptr<CMap> map;
  std::string error;
};

LoadedMap Load(const std::string& path) {
  LoadedMap loaded;
  loaded.map = std::make_unique<CMap>(FromUtf8(path).c_str());
  if (!loaded.map->LoadDatabase(nullptr))
    loaded.error = ToUtf8(loaded.map->errorText);
  else if (!loaded.map->flowSet)
    loaded.error = "no timetable variant";
  return loaded;
}

// The speed table's row for a measured network: its words and target, or no work.
struct TableRow {
  std::string work;
  std::string target;
  double maxRatio = 0;     // 0: no target on the ratio
  double limitMicros = 0;  // an absolute target beside the ratio, when set
};

void CompareSearches(benchmark::State& state, const std::string& path, int criterion, int pairCount,
                     const TableRow& row) {
  LoadedMap loaded = Load(path);
  if (!loaded.error.empty()) {
    state.SkipWithError(loaded.error.c_str());
    return;
  }
  CMap& map = *loaded.map;
  FlowDijkstra dijkstra(map);
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(dijkstra.nodeCount()) - 1);
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < pairCount; ++i) pairs.emplace_back(pick(random), pick(random));

  std::vector<double> searchMicros, dijkstraMicros;
  int mismatches = 0, found = 0;
  for (auto _ : state) {
    searchMicros.clear();
    dijkstraMicros.clear();
    for (auto [from, to] : pairs) {
      FlowNode* start = const_cast<FlowNode*>(dijkstra.node(from));
      FlowNode* end = const_cast<FlowNode*>(dijkstra.node(to));
      map.startLocation = start->location;
      map.endLocation = end->location;
      const double t0 = ThreadMicros();
      const int routed = FindRoute(map, criterion);
      const double t1 = ThreadMicros();
      FlowDijkstra::Result expected = dijkstra.Solve(from, to, criterion, map.transferTime);
      const double t2 = ThreadMicros();
      benchmark::DoNotOptimize(expected);
      searchMicros.push_back(t1 - t0);
      dijkstraMicros.push_back(t2 - t1);
      found += routed;
      if (routed != (expected.found ? 1 : 0) ||
          (routed && (end->bestTime != expected.time || end->bestChanges != expected.changes)))
        ++mismatches;
    }
  }
  const double searchMedian = Median(searchMicros), dijkstraMedian = Median(dijkstraMicros);
  state.counters["FindRoute_median_us"] = searchMedian;
  state.counters["Dijkstra_median_us"] = dijkstraMedian;
  state.counters["ratio"] = dijkstraMedian > 0 ? searchMedian / dijkstraMedian : 0;
  state.counters["found"] = found;
  state.counters["mismatches"] = mismatches;
  state.counters["nodes"] = static_cast<double>(dijkstra.nodeCount());
  if (row.work.empty() || dijkstraMedian <= 0) return;
  const double ratio = searchMedian / dijkstraMedian;
  std::string verdict = row.maxRatio <= 0 || ratio <= row.maxRatio ? "met" : "MISSED";
  if (row.limitMicros > 0 && searchMedian >= row.limitMicros) verdict = "MISSED";
  if (mismatches > 0) verdict = "WRONG ANSWERS (" + std::to_string(mismatches) + ")";
  AddBenchTableRow(row.work, BenchNumber(searchMedian / 1000, 3) + " ms",
                   "textbook Dijkstra " + BenchNumber(dijkstraMedian / 1000, 3) + " ms",
                   BenchNumber(ratio, 2) + " (" + verdict + ")", row.target);
}

// Generated networks live in a temporary folder for the whole run: the large one of
// the target, and one of a metro's size.
std::string GeneratedMap(int locations, int flows) {
  static TempDir dir;
  NetworkShape shape;
  shape.locations = locations;
  shape.flows = flows;
  shape.lines = 20;
  shape.glueFlows = locations / 40;
  shape.seed = 2024;
  const std::string name = "generated_" + std::to_string(locations) + ".DAB";
  if (!std::filesystem::exists(dir.File(name))) dir.Write(name, RandomNetworkDab(shape));
  return dir.File(name);
}

std::vector<std::string> MapsToMeasure() {
  return MapsOnDisk("MIVO_BENCH_MAPS", MIVO_DATA "/maps");
}

// `path` gives the map's path, or an empty one with why it is skipped.
void Register(const std::string& name, std::function<std::string(std::string*)> path, int criterion,
              int pairs = 1000, TableRow row = {}) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [path, criterion, pairs, row](benchmark::State& state) {
                                 std::string reason;
                                 const std::string file = path(&reason);
                                 if (file.empty()) {
                                   state.SkipWithError(reason.c_str());
                                   if (!row.work.empty())
                                     AddBenchTableRow(row.work, "-", "-", reason, row.target);
                                   return;
                                 }
                                 CompareSearches(state, file, criterion, pairs, row);
                               })
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

const bool kRegistered = [] {
  for (int criterion : {kQuickestRoute, kFewestChanges}) {
    const std::string suffix = criterion == kQuickestRoute ? "/quickest" : "/fewest_changes";
    const std::string words = criterion == kQuickestRoute ? "quickest" : "fewest changes";
    Register("RouteVsDijkstra/generated_20000x60000" + suffix,
             [](std::string*) { return GeneratedMap(20000, 60000); }, criterion, 1000,
             {"FindRoute, generated 20,000 locations / 60,000 flows, " + words, "<= 1.5", 1.5});
    Register(
        "RouteVsDijkstra/generated_600x1800" + suffix,
        [](std::string*) { return GeneratedMap(600, 1800); }, criterion);
    Register("RouteVsDijkstra/generated_100000x700000" + suffix,
             [](std::string*) { return GeneratedMap(100000, 700000); }, criterion, 40,
             {"FindRoute, generated 100,000 locations / 700,000 flows, " + words, "<= 2", 2});
    Register("RouteVsDijkstra/brooklyn_bus" + suffix,
             [](std::string* reason) { return BusMap(reason); }, criterion, 1000,
             {"FindRoute, Brooklyn bus map, " + words, "under 2 ms", 0, 2000});
    for (const std::string& path : MapsToMeasure()) {
      const std::string stem = std::filesystem::path(path).stem().string();
      TableRow row;
      if (stem == "nyc-subway")
        row = {"FindRoute, New York, " + words, "<= 1.2, and under 0.3 ms", 1.2, 300};
      Register(
          "RouteVsDijkstra/" + stem + suffix, [path](std::string*) { return path; }, criterion,
          1000, row);
    }
  }
  return true;
}();

}  // namespace
