// Any bytes as a feed table: the reader takes the header and every record or stops with
// an error naming a line, never reading outside the text; fields stay inside it (or in
// the reader's own storage) and line numbers only grow.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gtfs/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  gtfs::CsvReader reader("fuzz.txt", text);
  if (!reader.ReadHeader()) {
    if (!reader.Failed()) std::abort();
    return 0;
  }
  const int columns = static_cast<int>(reader.header().size());
  (void)reader.Column("stop_id");
  int line = 0;
  while (reader.Next()) {
    if (reader.line() < line) std::abort();
    line = reader.line();
    size_t total = 0;
    for (int c = -1; c <= columns; ++c) total += reader.Field(c).size();
    if (total > text.size()) std::abort();
  }
  if (reader.Failed() && reader.Error().rfind("fuzz.txt", 0) != 0) std::abort();
  return 0;
}
