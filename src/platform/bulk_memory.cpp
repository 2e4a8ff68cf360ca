#include "platform/bulk_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "platform/huge_pages.h"
#include "platform/virtual_memory.h"

void* AllocateBulk(size_t bytes) {
  if (bytes == 0) return nullptr;
  // Small blocks gain nothing from the system calls below.
  if (bytes < kHugePageBytes / 8) return std::calloc(bytes, 1);
  const size_t mapped = AlignToPage(bytes);
  if (mapped < bytes) return nullptr;
  // Aligned so that each whole huge page of the block can be one; the slack before it
  // is address space only, never touched.
  void* block = nullptr;
  if (::posix_memalign(&block, bytes >= kHugePageBytes ? kHugePageBytes : PageSize(), mapped) != 0)
    return nullptr;
  // Hints only: where the system refuses (no huge pages, an older kernel) the pages
  // simply come one fault at a time.
  AdviseHugePages(block, mapped);
  ::madvise(block, mapped, MADV_POPULATE_WRITE);
  // Fresh pages are zero already, but malloc may hand back memory used before.
  std::memset(block, 0, bytes);
  return block;
}
