#include "gtfs/import_heap.h"

#include <malloc.h>

#include <climits>
#include <cstdlib>

#include "platform/huge_pages.h"

namespace gtfs {

void PrepareImportHeap(size_t bytes) {
  // Blocks from mmap would come fresh (and in small pages) every time; the allocator
  // refuses mmap thresholds above 32 MiB, so mmap is switched off instead (it still
  // falls back to it should the heap be unable to grow).
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  // Grown once and freed, the heap's top keeps the space; marked for large pages, the
  // blocks later carved from it fault in 2 MiB at a time.
  void* block = std::malloc(bytes);
  if (!block) return;
  AdviseHugePages(block, bytes);
  std::free(block);
}

}  // namespace gtfs
