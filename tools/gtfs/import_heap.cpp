#include "gtfs/import_heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace gtfs {

namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

}  // namespace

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
  const uintptr_t start = reinterpret_cast<uintptr_t>(block);
  const uintptr_t begin = (start + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t end = (start + bytes) & ~(kLargePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  std::free(block);
}

}  // namespace gtfs
