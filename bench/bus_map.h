// The Brooklyn bus map for the rows at the scale of a city's buses (about 4,500 stops):
// imported with mivo-tool from the feed named by MIVO_BENCH_BUS_FEED, once per
// `make bench` run, into a folder beside the speed table (the temporary folder when no
// table is kept), and reused by the next benchmark program of the run. Without the
// feed, or when the import fails, the path is empty and `reason` says why: the rows
// are then skipped, loudly.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_process.h"

#ifndef MIVO_TOOL
#define MIVO_TOOL ""
#endif

inline std::string BusMap(std::string* reason) {
  const char* feed = std::getenv("MIVO_BENCH_BUS_FEED");
  if (feed == nullptr || *feed == 0 || !std::filesystem::exists(feed)) {
    *reason = "SKIPPED: no Brooklyn bus feed (set MIVO_BENCH_BUS_FEED to its zip)";
    return {};
  }
  if (*MIVO_TOOL == 0) {
    *reason = "SKIPPED: mivo-tool was not built";
    return {};
  }
  const char* table = std::getenv("MIVO_BENCH_TABLE");
  const std::filesystem::path folder = (table && *table ? std::filesystem::path(table).parent_path()
                                                        : std::filesystem::temp_directory_path()) /
                                       "brooklyn-bus-map";
  const std::filesystem::path map = folder / "brooklyn-bus.DAB";
  if (!std::filesystem::exists(map)) {
    const ChildUsage import = RunChild({MIVO_TOOL, "gtfs", feed, folder.string(), "--name",
                                        "Brooklyn Bus", "--file", "brooklyn-bus"});
    if (!import.ok || !std::filesystem::exists(map)) {
      *reason = "SKIPPED: mivo-tool gtfs failed on " + std::string(feed);
      return {};
    }
  }
  return map.string();
}
