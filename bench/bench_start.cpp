// Start-up to a painted map: the viewer run off-screen until it has opened the sample
// map, painted it and saved the window as a picture (`mivo --demo`), side by side with
// a minimal Qt window saved the same way. Each program runs several times, in turns;
// the medians of the CPU time (user + system, from the kernel's account of the child)
// and of the peak resident memory are reported with their ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_table.h"

namespace {

constexpr int kRuns = 9;
constexpr const char* kWidth = "480";
constexpr const char* kHeight = "640";
constexpr const char* kMap = "Lower Manhattan Subway";

void BM_StartToPaintedMap(benchmark::State& state) {
  const std::string folder = "/tmp/mivo-bench-start-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string picture = folder + "/window.png";
  const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen",
                                        "MIVO_MAPS=" MIVO_DATA "/maps",
                                        "MIVO_CONFIG_DIR=" + folder + "/config"};
  const std::vector<std::string> viewer = {MIVO_VIEWER, "--demo", picture, "--map", kMap,
                                           "--size", std::string(kWidth) + "x" + kHeight};
  const std::vector<std::string> anchor = {MIVO_MINIMAL_WINDOW, picture, kWidth, kHeight};

  std::vector<double> oursCpu, oursPeak, anchorCpu, anchorPeak;
  for (auto _ : state) {
    // One run of each first, unmeasured, so both start from warm file caches.
    RunChild(viewer, env);
    RunChild(anchor, env);
    for (int i = 0; i < kRuns; ++i) {
      std::filesystem::remove_all(folder + "/config");  // every start a first start
      const ChildUsage ours = RunChild(viewer, env);
      const ChildUsage minimal = RunChild(anchor, env);
      if (!ours.ok || !minimal.ok) {
        state.SkipWithError(ours.ok ? "the minimal window failed" : "mivo --demo failed");
        break;
      }
      oursCpu.push_back(ours.cpuMs);
      oursPeak.push_back(ours.peakMB);
      anchorCpu.push_back(minimal.cpuMs);
      anchorPeak.push_back(minimal.peakMB);
    }
  }
  std::filesystem::remove_all(folder);
  if (oursCpu.empty()) return;
  const double cpu = Median(oursCpu), peak = Median(oursPeak);
  const double anchorCpuMs = Median(anchorCpu), anchorPeakMB = Median(anchorPeak);
  state.counters["mivo_cpu_ms"] = cpu;
  state.counters["window_cpu_ms"] = anchorCpuMs;
  state.counters["cpu_ratio"] = cpu / anchorCpuMs;
  state.counters["mivo_peak_MB"] = peak;
  state.counters["window_peak_MB"] = anchorPeakMB;
  state.counters["peak_ratio"] = peak / anchorPeakMB;
  AddBenchTableRow("Start-up to a painted map (" + std::string(kMap) + ")",
                   BenchNumber(cpu, 0) + " ms CPU, " + BenchNumber(peak, 0) + " MB",
                   "a minimal Qt window grabbed to PNG, " + BenchNumber(anchorCpuMs, 0) +
                       " ms, " + BenchNumber(anchorPeakMB, 0) + " MB",
                   BenchNumber(cpu / anchorCpuMs, 2) + " / " + BenchNumber(peak / anchorPeakMB, 2),
                   "<= 1.4 / <= 1.4");
}

BENCHMARK(BM_StartToPaintedMap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
