// The answers beyond one route, each beside one plain FindRoute in the same run, on
// the maps shipped in data/maps or named in MIVO_BENCH_MAPS: both answers for one
// request, a reach map, a meeting place. Medians over 300 random requests of the
// thread's CPU time, and their ratios to the plain search. Then search-as-you-type:
// the forgiving place search over 5 000 generated names and over the stop names of the
// Brooklyn bus map (bus_map.h), once per keystroke of a few typed station names, median
// and worst time per keystroke.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "../tests/support/map_paths.h"
#include "bench_table.h"
#include "bus_map.h"
#include "database/forgiving_search.h"
#include "database/map.h"
#include "journey/both_routes.h"
#include "journey/meeting_place.h"
#include "journey/reach_map.h"
#include "journey/route_search.h"
#include "platform/wide_text.h"

namespace {

// Walks the category's location list in order and keeps only locations that have a name and for
// which FindNode finds something, so every random request below uses locations the map can look
// up.
std::vector<Location*> NamedStops(const CMap& map) {
  std::vector<Location*> stops;
  for (Location* l = map.flowSet->category->firstLocation; l; l = l->next)
    if (l->name && map.FindNode(l)) stops.push_back(l);
  return stops;
}

// Each of the 300 requests is timed as four back-to-back segments of this thread's CPU time, so
// every answer is measured right after a plain FindRoute on the same start and end. Iterations(1)
// at registration makes the outer loop run once.
void Answers(benchmark::State& state, const std::string& path) {
  CMap map(FromUtf8(path).c_str());
  // Checks flowSet and category before NamedStops dereferences them.
  if (!map.LoadDatabase(nullptr) || !map.flowSet || !map.flowSet->category) {
    state.SkipWithError("map not loaded");
    return;
  }
  const std::vector<Location*> stops = NamedStops(map);
  // With no stops, stops.size() - 1 below would wrap to the largest size_t, and pick would index
  // far past the vector.
  if (stops.empty()) {
    state.SkipWithError("no stations");
    return;
  }
  // The fixed seed gives the same sequence of request pairs on every run over the same stop list.
  std::mt19937 random(7);
  std::uniform_int_distribution<size_t> pick(0, stops.size() - 1);
  std::vector<double> plain, both, reach, meet;
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) {
      // Start and end are drawn independently, so a request may begin and end at the same stop.
      // They are set on the map, which FindRoute and FindBothRoutes receive with no endpoints of
      // their own.
      map.startLocation = stops[pick(random)];
      map.endLocation = stops[pick(random)];
      // Each timestamp closes one segment and opens the next, so t1 - t0 covers FindRoute alone
      // and t2 - t1 covers FindBothRoutes alone.
      const double t0 = ThreadMicros();
      FindRoute(map, kQuickestRoute);
      const double t1 = ThreadMicros();
      BothRoutes answers;
      FindBothRoutes(map, kQuickestRoute, &answers);
      const double t2 = ThreadMicros();
      std::vector<ReachedPlace> places;
      ReachFrom(map, map.startLocation, kQuickestRoute, &places);
      const double t3 = ThreadMicros();
      MeetingPlace place;
      FindMeetingPlace(map, map.startLocation, map.endLocation, &place);
      const double t4 = ThreadMicros();
      benchmark::DoNotOptimize(places.data());
      plain.push_back(t1 - t0);
      both.push_back(t2 - t1);
      reach.push_back(t3 - t2);
      meet.push_back(t4 - t3);
    }
  }
  // A base of zero or less makes every ratio 0 rather than dividing by it. For example, a plain
  // median of 400 µs and a both median of 900 µs give both_ratio 2.25.
  const double base = Median(plain);
  state.counters["FindRoute_median_us"] = base;
  state.counters["both_median_us"] = Median(both);
  state.counters["reach_median_us"] = Median(reach);
  state.counters["meet_median_us"] = Median(meet);
  state.counters["both_ratio"] = base > 0 ? Median(both) / base : 0;
  state.counters["reach_ratio"] = base > 0 ? Median(reach) / base : 0;
  state.counters["meet_ratio"] = base > 0 ? Median(meet) / base : 0;
  // Only the nyc-subway map adds table rows. The other maps report counters only.
  if (std::filesystem::path(path).stem() != "nyc-subway" || base <= 0) return;
  const std::string plainWords = "one plain FindRoute " + BenchNumber(base / 1000, 3) + " ms";
  // Each row shows micros as milliseconds with three decimals and the ratio to the plain search
  // with two. A time strictly below the limit counts as met. For example, 1500 µs against 2000
  // becomes "1.500 ms" and "(met)".
  auto row = [&](const std::string& work, double micros, double limitMicros,
                 const std::string& target) {
    AddBenchTableRow(
        work, BenchNumber(micros / 1000, 3) + " ms", plainWords,
        BenchNumber(micros / base, 2) + (micros < limitMicros ? " (met)" : " (MISSED)"), target);
  };
  row("Both answers for one request, New York", Median(both), 2000, "under 2 ms");
  row("Reach map, New York", Median(reach), 2000, "under 2 ms");
  row("Meeting place, New York", Median(meet), 5000, "under 5 ms");
}

// Station-like names: a word or two, a number now and then, a short form.
std::vector<std::u16string> StationNames(int count) {
  // any(24) below indexes this array, so the draw must match its 24 entries.
  const char* const kWords[] = {
      "Park",  "Grand",    "Central", "Canal",    "Union",    "Square",   "Bedford",  "Jackson",
      "Court", "Bowling",  "Green",   "Times",    "Herald",   "Church",   "Fulton",   "Wall",
      "Broad", "Prospect", "Utica",   "Kingston", "Nostrand", "Franklin", "Atlantic", "Myrtle"};
  const char* const kKinds[] = {"St", "Av", "Sq", "Hts", "Pl", "Blvd", "Rd", ""};
  // The fixed seed yields the same 5 000 names on every run.
  std::mt19937 random(11);
  // Each call draws uniformly from 0 to n - 1 with the shared engine.
  auto any = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  std::vector<std::u16string> names;
  for (int i = 0; i < count; ++i) {
    std::string name = kWords[any(24)];
    if (any(2)) name += std::string(" ") + kWords[any(24)];
    // One name in three gets a number from 1 to 200, which can give, for example, "Grand
    // Central-42 St".
    if (any(3) == 0) name += "-" + std::to_string(any(200) + 1);
    name += std::string(" ") + kKinds[any(8)];
    names.push_back(FromUtf8(name));
  }
  return names;
}

// Types each of `typed` keystroke by keystroke into the forgiving search over `names`.
void SearchAsYouType(benchmark::State& state, const std::vector<std::u16string>& names,
                     const std::vector<std::u16string>& typed, const std::string& work) {
  // The views point into names, so names must outlive index and the searches.
  std::vector<std::u16string_view> views(names.begin(), names.end());
  const double t0 = ThreadMicros();
  // Building the index is timed once, outside the benchmark loop, and reported as prepare_us.
  NameIndex index(views);
  const double prepare = ThreadMicros() - t0;
  std::vector<double> keystrokes;
  for (auto _ : state) {
    for (std::u16string_view text : typed) {
      // Each prefix from one character to the whole text is searched, so "kingstn" alone costs
      // seven timed searches.
      for (size_t length = 1; length <= text.size(); ++length) {
        const double t1 = ThreadMicros();
        auto found = index.Search(text.substr(0, length), 100);
        keystrokes.push_back(ThreadMicros() - t1);
        benchmark::DoNotOptimize(found.data());
      }
    }
  }
  // With no typed text there are no timings, and Median and max_element would have nothing to work
  // on.
  if (keystrokes.empty()) return;
  state.counters["names"] = static_cast<double>(index.size());
  state.counters["prepare_us"] = prepare;
  const double median = Median(keystrokes);
  // The target is judged on the worst keystroke, strictly under 5 000 µs, and not on the median.
  const double worst = *std::max_element(keystrokes.begin(), keystrokes.end());
  state.counters["keystroke_median_us"] = median;
  state.counters["keystroke_worst_us"] = worst;
  AddBenchTableRow(
      work,
      BenchNumber(median / 1000, 3) + " ms median, " + BenchNumber(worst / 1000, 3) + " ms worst",
      "-", worst < 5000 ? "(met)" : "(MISSED)", "under 5 ms");
}

void GeneratedNamesAsYouType(benchmark::State& state) {
  // "grnad central" and "kingstn" are misspelled on purpose, so the forgiving search also sees
  // prefixes that do not match exactly. Together the five texts make 59 keystrokes per pass.
  SearchAsYouType(
      state, StationNames(5000),
      {u"times sq 42", u"jackson hts", u"grnad central", u"bedford park blvd", u"kingstn"},
      "Search-as-you-type, 5,000 names, per keystroke");
}

// The bus map's own stop names; what is typed is a few of them in lower case, spread
// over the list.
void BusStopsAsYouType(benchmark::State& state) {
  std::string reason;
  const std::string path = BusMap(&reason);
  CMap map(FromUtf8(path).c_str());
  // LoadDatabase is not reached when path is empty, because the || stops at the first true test.
  if (path.empty() || !map.LoadDatabase(nullptr) || !map.flowSet || !map.flowSet->category) {
    if (reason.empty()) reason = "SKIPPED: the Brooklyn bus map did not load";
    state.SkipWithError(reason.c_str());
    // A skipped run still adds its table row, so the skip reason appears in the table.
    AddBenchTableRow("Search-as-you-type, Brooklyn bus map, per keystroke", "-", "-", reason,
                     "under 5 ms");
    return;
  }
  std::vector<std::u16string> names, typed;
  // Unlike NamedStops, this takes every named location, whether or not the map can find its node.
  for (const Location* l = map.flowSet->category->firstLocation; l; l = l->next)
    if (l->name) names.emplace_back(l->name);
  // Starts a seventh of the way in and steps a fifth plus one, keeping at most five. With 700
  // names it picks indexes 100, 241, 382, 523 and 664. With no names nothing is typed.
  for (size_t i = names.size() / 7; i < names.size() && typed.size() < 5;
       i += names.size() / 5 + 1) {
    std::u16string lower = names[i];
    // Lowercases only ASCII A to Z and leaves every other character unchanged.
    for (char16_t& c : lower)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    typed.push_back(lower);
  }
  SearchAsYouType(state, names, typed,
                  "Search-as-you-type, Brooklyn bus map (" + std::to_string(names.size()) +
                      " names), per keystroke");
}

// Runs once during static initialisation, before main hands control to the benchmark library.
const bool kRegistered = [] {
  const std::vector<std::string> paths = MapsOnDisk("MIVO_BENCH_MAPS", MIVO_DATA "/maps");
  for (const std::string& path : paths)
    benchmark::RegisterBenchmark(("Answers/" + std::filesystem::path(path).stem().string()).c_str(),
                                 [path](benchmark::State& state) { Answers(state, path); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SearchAsYouType/5000_names", GeneratedNamesAsYouType)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SearchAsYouType/brooklyn_bus", BusStopsAsYouType)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
