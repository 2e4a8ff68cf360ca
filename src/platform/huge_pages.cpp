/*
 * Rounds a range inward to whole 2 MiB pages and asks the kernel to back only those pages with
 * huge pages.
 */
#include "platform/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

void AdviseHugePages(void* block, size_t bytes) {
  const uintptr_t start = reinterpret_cast<uintptr_t>(block);
  // Keeps start + bytes from wrapping.
  if (bytes > UINTPTR_MAX - start) return;
  const uintptr_t begin = (start + kHugePageBytes - 1) & ~uintptr_t{kHugePageBytes - 1};
  const uintptr_t end = (start + bytes) & ~uintptr_t{kHugePageBytes - 1};
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
