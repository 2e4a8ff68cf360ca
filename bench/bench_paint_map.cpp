// PaintMap on the New York subway map into a 1920 x 1080 window: the picture, the
// labels of the stations, the marks and the navigation window, at every zoom level.
// A frame must stay well under 8 ms for dragging to be smooth, and within a few plain
// copies of the frame: each iteration also copies one frame with memcpy, and the ratio
// of the two is printed.
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench_table.h"

#include "app/map_painter.h"
#include "app/map_widget.h"
#include "database/map_loading.h"
#include "mapview/image.h"
#include "platform/wide_text.h"
#include "viewer/app_state.h"
#include "viewer/view_flags.h"

namespace {

struct PaintFixture {
  PaintFixture() {
    widget.resize(1920, 1080);
    state.mainWindow = &widget;
    map = new CMap(FromUtf8(MIVO_DATA "/maps/nyc-subway.DAB").c_str());
    state.catalogue[0].reset(map);
    const MapLoading loading{&state.catalogue, &widget, nullptr};
    if (!OpenMap(loading, map, nullptr)) return;
    state.currentMap = map;
    // Bullets and names of every station at every zoom, as the heaviest frame; the map
    // itself names them from 200 %.
    if (map->flowSet != nullptr && map->flowSet->category != nullptr) {
      map->flowSet->category->labelZoom = map->flowSet->category->markerZoom = 10;
    }
    state.viewFlags = VF_SHOW_NAV_WINDOW | VF_SHOW_USER_LOCATIONS;
    // Start, end and selection on three stations of the loaded variant.
    Location* location = map->flowSet ? map->flowSet->category->firstLocation : nullptr;
    for (int i = 0; location && i < 3; location = location->next) {
      if (!location->name) continue;
      (i == 0 ? map->startLocation : i == 1 ? map->endLocation : state.selectedLocation) = location;
      ++i;
    }
  }
  MapWidget widget;
  AppState state;
  CMap* map = nullptr;
};

PaintFixture& Fixture() {
  static PaintFixture fixture;
  return fixture;
}

// The table's rows, by zoom. The benchmark library calls each case a few times while it
// settles on an iteration count; only the last, longest call is the measurement.
struct TableRow {
  std::string ours, anchor, ratio;
};
std::map<int64_t, TableRow>& TableRows() {
  static std::map<int64_t, TableRow> rows;
  return rows;
}

void BM_PaintMap(benchmark::State& st) {
  PaintFixture& fixture = Fixture();
  if (!fixture.state.currentMap) {
    st.SkipWithError("the New York map did not open");
    return;
  }
  CImage& view = *fixture.map->view;
  view.SetZoomAtMost(static_cast<int32_t>(st.range(0)));
  view.PositionView(nullptr, nullptr);
  // The first frame at a zoom places and shapes the names and reduces the picture; what
  // is measured is every frame after it (dragging, animating).
  PaintMap(fixture.state, fixture.widget);
  const OffscreenBuffer& buffer = CImage::Buffer();
  const size_t bytes = static_cast<size_t>(buffer.bytesPerLine()) * buffer.height();
  std::vector<uint8_t> copy(bytes);
  double paint = 0, memcopy = 0;
  // CPU time of this thread: on a busy machine the wall clock counts other programs' turns.
  const auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  };
  for (auto _ : st) {
    const double t0 = now();
    PaintMap(fixture.state, fixture.widget);
    const double t1 = now();
    std::memcpy(copy.data(), buffer.pixels(), bytes);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
    const double t2 = now();
    paint += t1 - t0;
    memcopy += t2 - t1;
  }
  const double n = double(st.iterations());
  st.counters["zoom"] = view.GetZoomPercent();
  st.counters["paint_ms"] = paint / n;
  st.counters["memcpy_ms"] = memcopy / n;
  st.counters["ratio"] = paint / memcopy;  // target: at most 3
  const int64_t zoom = st.range(0);
  if (zoom == 100 || zoom == 25 || zoom == 800)
    TableRows()[zoom] = {BenchNumber(paint / n, 2) + " ms",
                         "one memcpy of the frame " + BenchNumber(memcopy / n, 2) + " ms",
                         BenchNumber(paint / memcopy, 2) +
                             (paint <= 3 * memcopy ? " (met)" : " (MISSED)")};
}
BENCHMARK(BM_PaintMap)
    ->Arg(800)->Arg(400)->Arg(200)->Arg(100)->Arg(50)->Arg(35)->Arg(25)->Arg(15)->Arg(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [zoom, row] : TableRows())
    AddBenchTableRow("PaintMap 1920 x 1080, every name, " + std::to_string(zoom) + " %", row.ours,
                     row.anchor, row.ratio, "<= 3");
  return 0;
}
