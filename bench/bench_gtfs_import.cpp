// Import speed on the New York subway feed (565 000 stop times): reading the zip into
// tables, and building the network of stations, variants and patterns from them. The
// picture's drawing and encoding are measured by `mivo-tool gtfs` as a whole.
#include <benchmark/benchmark.h>

#include <string>

#include "gtfs/feed_source.h"
#include "gtfs/gtfs_loader.h"
#include "gtfs/network_builder.h"

namespace {

const std::string kFeed = MIVO_SHARED_DATA "/gtfs/nyc-subway-gtfs.zip";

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

BENCHMARK(BM_ReadFeed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildNetwork)->Unit(benchmark::kMillisecond);

}  // namespace
