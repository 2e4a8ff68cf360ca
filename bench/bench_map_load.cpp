// Loading speed of large generated map databases, in both file encodings, at 1x, 2x
// and 4x the size (4x: 100 000 locations, 200 000 flows, 1 000 lines, over 20 MB of
// code page 1252 text), so that the growth with size can be read off; and of the
// sample maps shipped in data/maps.
//
// BM_LoadAgainstAnchors loads a network of 100 000 locations and 700 000 flows (about
// 15 MB) side by side with two anchors on the same file: `wc -l`, and a plain C++
// split-and-parse (one read, lines split at line feeds, fields at commas, each field
// converted with from_chars). It reports the medians of the CPU time, the ratios, and
// the peak memory the load adds, against the file's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench_process.h"
#include "bench_table.h"
#include "database/map.h"
#include "platform/wide_text.h"

namespace {

// What a generated network holds: every location is named and has details (a printf
// format taking the id) and co-ordinates; each service runs `hops` hops.
struct Shape {
  int locations, services, hops, lines;
  const char* details;
  unsigned seed;
};

std::string GenerateMap(const Shape& shape) {
  std::string text = "<Mivo Version>\r\n420\r\n<Name>\r\nGenerated,x,y\r\n<Locations>\r\n0,Stations,0,200,0,0,0\r\n";
  char buffer[512], details[256];
  for (int id = 0; id < shape.locations; ++id) {
    std::snprintf(details, sizeof details, shape.details, id);
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d,Station %d Road&#0044; East,%s,%.6f,%.6f\r\n", id,
                  (id * 37) % 60000, (id * 91) % 60000, id, details, 40.5 + id * 1e-6,
                  -74.0 + id * 1e-6);
    text += buffer;
  }
  text += "</Locations>\r\n<Lines>\r\n";
  for (int id = 0; id < shape.lines; ++id) {
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d,%d,0,Line %d\r\n", id, id % 256, (id * 7) % 256,
                  (id * 13) % 256, id);
    text += buffer;
  }
  text += "</Lines>\r\n<Directions>\r\n1,Northbound\r\n2,Southbound\r\n</Directions>\r\n";
  text += "<Flows>\r\nWeekday,Stations\r\n";
  unsigned seed = shape.seed;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
  for (int service = 0; service < shape.services; ++service) {
    int at = static_cast<int>(next() % shape.locations);
    std::snprintf(buffer, sizeof buffer, "%d,%d,1,50,%d", service, service % shape.lines, at);
    text += buffer;
    for (int hop = 0; hop < shape.hops; ++hop) {
      at = (at + 1 + static_cast<int>(next() % 50)) % shape.locations;
      std::snprintf(buffer, sizeof buffer, ",%u,%d", 20 + next() % 40, at);
      text += buffer;
    }
    text += "\r\n";
  }
  text += "</Flows>\r\n<Images>\r\ngenerated.kzm\r\n";
  return text;
}

// Scale 1 to 4: long details, 50 000 flows per scale step. Scale 0: the network of the
// speed table, 100 000 locations with a few words of details and 35 000 services of
// 20 hops (700 000 flows).
std::string GenerateMap(int scale) {
  if (scale == 0) return GenerateMap(Shape{100000, 35000, 20, 200, "<p>Lifts</p>", 4242});
  return GenerateMap(Shape{25000 * scale, 2500 * scale, 20, 1000,
                           "<p>Station %d: step-free access from the street&#0044; lifts to every "
                           "platform&#0044; toilets&#0044; ticket office open 06:00-23:00&#0044; "
                           "bicycle parking&#0044; taxi rank</p>",
                           12345});
}

std::string Utf16(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// Removes the generated files when the program ends.
struct GeneratedFiles : std::map<std::pair<int, bool>, std::string> {
  ~GeneratedFiles() {
    for (auto& entry : *this) std::remove(entry.second.c_str());
  }
};

// The generated file for a size and encoding, written once per run.
const std::string& MapFile(int scale, bool utf16) {
  static GeneratedFiles files;
  std::string& path = files[{scale, utf16}];
  if (path.empty()) {
    path = "/tmp/mivo-bench-" + std::to_string(::getpid()) + "-" + std::to_string(scale) +
           (utf16 ? "-utf16" : "-cp1252") + ".DAB";
    std::string text = GenerateMap(scale);
    std::ofstream(path, std::ios::binary) << (utf16 ? Utf16(text) : text);
  }
  return path;
}

// Loads and releases the map once per iteration; returns the file's size in bytes.
int64_t MeasureLoad(benchmark::State& state, const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  int64_t bytes = in.tellg();
  CMap map(FromUtf8(path).c_str());
  for (auto _ : state) {
    if (!map.LoadDatabase(nullptr)) {
      state.SkipWithError(ToUtf8(map.errorText).c_str());
      break;
    }
    map.ReleaseDatabase();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  return bytes;
}

void LoadDatabase(benchmark::State& state, bool utf16) {
  const std::string& path = MapFile(static_cast<int>(state.range(0)), utf16);
  state.counters["file_MB"] = static_cast<double>(MeasureLoad(state, path)) / 1e6;
}

void BM_LoadCodePage1252(benchmark::State& state) { LoadDatabase(state, false); }
void BM_LoadUtf16(benchmark::State& state) { LoadDatabase(state, true); }

BENCHMARK(BM_LoadCodePage1252)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUtf16)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

double ThreadCpuMs() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// A field of /proc/self/status, in megabytes.
double StatusMB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024;
  return 0;
}

// The peak resident memory one call of `work` adds to what the process held before.
template <typename Work>
double AddedPeakMB(Work work) {
  // Writing 5 resets the peak to the present (Linux 4.0 and later).
  std::ofstream("/proc/self/clear_refs") << "5";
  const double before = StatusMB("VmRSS:");
  work();
  return StatusMB("VmHWM:") - before;
}

// The anchor: the least a C++ program does to read every number of the file.
int64_t SplitAndParse(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string text(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  int64_t sum = 0;
  std::string_view all(text);
  for (size_t at = 0; at < all.size();) {
    size_t end = all.find('\n', at);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(at, end - at);
    at = end + 1;
    for (size_t field = 0; field <= line.size();) {
      size_t comma = line.find(',', field);
      if (comma == std::string_view::npos) comma = line.size();
      int value = 0;
      std::from_chars(line.data() + field, line.data() + comma, value);
      sum += value;
      field = comma + 1;
    }
  }
  return sum;
}

void BM_LoadAgainstAnchors(benchmark::State& state) {
  constexpr int kRuns = 7;
  const std::string& path = MapFile(0, false);
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const double fileMB = static_cast<double>(in.tellg()) / (1 << 20);
  CMap map(FromUtf8(path).c_str());
  std::vector<double> load, parse, lines;
  double peakMB = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      double t0 = ThreadCpuMs();
      if (!map.LoadDatabase(nullptr)) {
        state.SkipWithError(ToUtf8(map.errorText).c_str());
        return;
      }
      load.push_back(ThreadCpuMs() - t0);
      map.ReleaseDatabase();
      t0 = ThreadCpuMs();
      benchmark::DoNotOptimize(SplitAndParse(path));
      parse.push_back(ThreadCpuMs() - t0);
      const ChildUsage wc = RunChild({"wc", "-l", path});
      if (!wc.ok) {
        state.SkipWithError("wc -l failed");
        return;
      }
      lines.push_back(wc.cpuMs);
    }
    peakMB = AddedPeakMB([&map] {
      map.LoadDatabase(nullptr);
      map.ReleaseDatabase();
    });
  }
  const double loadMs = Median(load), parseMs = Median(parse), linesMs = Median(lines);
  state.counters["file_MB"] = fileMB;
  state.counters["load_ms"] = loadMs;
  state.counters["wc_l_ms"] = linesMs;
  state.counters["split_parse_ms"] = parseMs;
  state.counters["ratio_wc_l"] = loadMs / linesMs;
  state.counters["ratio_split_parse"] = loadMs / parseMs;
  state.counters["peak_MB"] = peakMB;
  state.counters["peak_per_file"] = peakMB / fileMB;
  AddBenchTableRow(
      "Load a " + BenchNumber(fileMB, 1) + " MB map (100,000 locations, 700,000 flows)",
      BenchNumber(loadMs, 0) + " ms, " + BenchNumber(peakMB, 0) + " MB peak",
      "`wc -l` " + BenchNumber(linesMs, 1) + " ms; a plain C++ split-and-parse " +
          BenchNumber(parseMs, 0) + " ms",
      BenchNumber(loadMs / linesMs, 0) + " / " + BenchNumber(loadMs / parseMs, 1) + "; peak " +
          BenchNumber(peakMB / fileMB, 1) + "x the file",
      "<= 30 / <= 2.5; peak <= 4x the file");
}

BENCHMARK(BM_LoadAgainstAnchors)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each shipped map with its default variant.
void BM_LoadSampleMap(benchmark::State& state, const std::string& path) {
  MeasureLoad(state, path);
}

const bool kSampleMapsRegistered = [] {
  for (const char* name : {"nyc-subway", "lower-manhattan"}) {
    const std::string path = std::string(MIVO_DATA) + "/maps/" + name + ".DAB";
    if (!std::ifstream(path)) continue;
    benchmark::RegisterBenchmark((std::string("BM_LoadSampleMap/") + name).c_str(),
                                 [path](benchmark::State& state) { BM_LoadSampleMap(state, path); })
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
