// The speed table that `make bench` prints at its end, one row per measured work:
// ours, the anchor measured in the same run, and their ratio against the target.
// Each program appends its rows to the file named by MIVO_BENCH_TABLE, when set.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

inline void AddBenchTableRow(const std::string& work, const std::string& ours,
                             const std::string& anchor, const std::string& ratio,
                             const std::string& target) {
  const char* path = std::getenv("MIVO_BENCH_TABLE");
  if (path == nullptr || *path == 0) return;
  if (std::FILE* table = std::fopen(path, "a")) {
    std::fprintf(table, "| %s | %s | %s | %s | %s |\n", work.c_str(), ours.c_str(), anchor.c_str(),
                 ratio.c_str(), target.c_str());
    std::fclose(table);
  }
}

// A number with a fixed count of decimals, for the table.
inline std::string BenchNumber(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}
