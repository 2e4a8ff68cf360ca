/*
 * Gives back the whole pages of a spent memory range to the system through madvise.
 */
#include "platform/spent_pages.h"

#include <sys/mman.h>

#include <cstdint>

#include "platform/virtual_memory.h"

const void* ReleaseSpentPages(const void* begin, const void* end) {
  const uintptr_t page = PageSize();
  // Begin rounds up and end rounds down: with 4096-byte pages, 0x1010 to 0x3100 releases 0x2000 to
  // 0x3000 and returns 0x3000.
  const uintptr_t from = (reinterpret_cast<uintptr_t>(begin) + page - 1) & ~(page - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(end) & ~(page - 1);
  if (from >= to) return begin;
  ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  return reinterpret_cast<const void*>(to);
}
