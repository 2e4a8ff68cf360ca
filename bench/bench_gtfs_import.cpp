// Import speed on the New York subway feed (565 000 stop times): reading the zip into
// tables, building the network from them, ordering the lines side by side, and the
// whole `mivo-tool gtfs` run beside `unzip -p FEED | wc -l` in the same run (CPU time
// of each child process, and their ratio).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench_table.h"
#include "gtfs/course_geometry.h"
#include "gtfs/feed_source.h"
#include "gtfs/gtfs_loader.h"
#include "gtfs/line_order.h"
#include "gtfs/map_projection.h"
#include "gtfs/network_builder.h"

namespace {

const std::string kFeed = MIVO_TEST_DATA "/gtfs/nyc-subway-gtfs.zip";

bool Load(gtfs::Feed* feed, std::string* error) {
  auto source = gtfs::OpenFeed(kFeed, error);
  return source && gtfs::LoadFeed(*source, feed, error);
}

void BM_ReadFeed(benchmark::State& state) {
  for (auto _ : state) {
    gtfs::Feed feed;
    std::string error;
    if (!Load(&feed, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.counters["stop_times"] = static_cast<double>(feed.stopTimes.size());
  }
}

void BM_BuildNetwork(benchmark::State& state) {
  gtfs::Feed feed;
  std::string error;
  if (!Load(&feed, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    gtfs::Network network;
    gtfs::Sketch sketch;
    if (!gtfs::BuildNetwork(feed, {}, &network, &sketch, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.counters["stations"] = static_cast<double>(network.stations.size());
  }
}

// The line order of the whole city map, with the crossings and separations of the
// feed's own line order and of ours.
void BM_LineOrder(benchmark::State& state) {
  gtfs::Feed feed;
  std::string error;
  gtfs::Network network;
  gtfs::Sketch sketch;
  gtfs::Projection projection;
  if (!Load(&feed, &error) || !gtfs::BuildNetwork(feed, {}, &network, &sketch, &error) ||
      !gtfs::MakeProjection(gtfs::StationArea(sketch), 3200, &projection, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto ends = gtfs::EdgeAngles(sketch, projection);
  gtfs::LineOrder order;
  for (auto _ : state) order = gtfs::OptimiseOrder(sketch, ends);
  const gtfs::OrderFigures naive = gtfs::CountOrderFigures(sketch, ends, gtfs::NaiveOrder(sketch));
  const gtfs::OrderFigures ours = gtfs::CountOrderFigures(sketch, ends, order);
  state.counters["edges"] = static_cast<double>(sketch.edges.size());
  state.counters["naive_crossings"] = naive.crossings;
  state.counters["naive_separations"] = naive.separations;
  state.counters["crossings"] = ours.crossings;
  state.counters["separations"] = ours.separations;
}

#ifdef MIVO_TOOL
double ChildSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double RunSeconds(const std::string& command) {
  const double before = ChildSeconds();
  if (std::system(command.c_str()) != 0) return -1;
  return ChildSeconds() - before;
}

// The whole import as a map author runs it, and the plainest read of the same feed.
void BM_ImportBesideUnzip(benchmark::State& state) {
  const std::string out = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                          "/mivo-bench-import";
  const std::string import = std::string("'") + MIVO_TOOL + "' gtfs '" + kFeed + "' '" + out +
                             "' --name 'New York City Subway' --width 3200 > /dev/null";
  const std::string unzip = "unzip -p '" + kFeed + "' | wc -l > /dev/null";
  double importSeconds = 0, unzipSeconds = 0;
  for (auto _ : state) {
    const double i = RunSeconds(import), u = RunSeconds(unzip);
    if (i < 0 || u < 0) {
      state.SkipWithError("a command failed");
      break;
    }
    importSeconds += i, unzipSeconds += u;
    state.SetIterationTime(i);
  }
  std::system(("rm -rf '" + out + "'").c_str());
  const double n = static_cast<double>(state.iterations());
  state.counters["import_cpu_s"] = importSeconds / n;
  state.counters["unzip_wc_cpu_s"] = unzipSeconds / n;
  state.counters["ratio"] = unzipSeconds > 0 ? importSeconds / unzipSeconds : 0;
  if (unzipSeconds > 0)
    AddBenchTableRow("Import the New York feed", BenchNumber(importSeconds / n, 2) + " s",
                     "`unzip -p | wc -l` " + BenchNumber(unzipSeconds / n, 2) + " s",
                     BenchNumber(importSeconds / unzipSeconds, 1) +
                         (importSeconds <= 3 * unzipSeconds ? " (met)" : " (MISSED)"),
                     "<= 3");
}

BENCHMARK(BM_ImportBesideUnzip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
#endif

BENCHMARK(BM_ReadFeed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildNetwork)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineOrder)->Unit(benchmark::kMillisecond);

}  // namespace
