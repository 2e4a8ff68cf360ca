// Loading speed of large generated map databases, in both file encodings, at 1x, 2x
// and 4x the size (4x: 100 000 locations, 200 000 flows, 1 000 lines, over 20 MB of
// code page 1252 text), so that the growth with size can be read off; and of the
// sample maps shipped in data/maps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "database/map.h"
#include "platform/wide_text.h"

namespace {

std::string GenerateMap(int scale) {
  const int locations = 25000 * scale, flowsLines = 2500 * scale, hops = 20, lines = 1000;
  std::string text = "<Mivo Version>\r\n420\r\n<Name>\r\nGenerated,x,y\r\n<Locations>\r\n0,Stations,0,200,0,0,0\r\n";
  char buffer[512];
  for (int id = 0; id < locations; ++id) {
    std::snprintf(buffer, sizeof buffer,
                  "%d,%d,%d,Station %d Road&#0044; East,<p>Station %d: step-free access from the "
                  "street&#0044; lifts to every platform&#0044; toilets&#0044; ticket office open "
                  "06:00-23:00&#0044; bicycle parking&#0044; taxi rank</p>,%.6f,%.6f\r\n",
                  id, (id * 37) % 60000, (id * 91) % 60000, id, id, 40.5 + id * 1e-6, -74.0 + id * 1e-6);
    text += buffer;
  }
  text += "</Locations>\r\n<Lines>\r\n";
  for (int id = 0; id < lines; ++id) {
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d,%d,0,Line %d\r\n", id, id % 256, (id * 7) % 256,
                  (id * 13) % 256, id);
    text += buffer;
  }
  text += "</Lines>\r\n<Directions>\r\n1,Northbound\r\n2,Southbound\r\n</Directions>\r\n";
  text += "<Flows>\r\nWeekday,Stations\r\n";
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
  for (int service = 0; service < flowsLines; ++service) {
    int at = static_cast<int>(next() % locations);
    std::snprintf(buffer, sizeof buffer, "%d,%d,1,50,%d", service, service % lines, at);
    text += buffer;
    for (int hop = 0; hop < hops; ++hop) {
      at = (at + 1 + static_cast<int>(next() % 50)) % locations;
      std::snprintf(buffer, sizeof buffer, ",%u,%d", 20 + next() % 40, at);
      text += buffer;
    }
    text += "\r\n";
  }
  text += "</Flows>\r\n<Images>\r\ngenerated.kzm\r\n";
  return text;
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
