/*
 * Maps large blocks on their own, aligned to huge page boundaries, and trims, gives back or
 * prefaults their pages. AllocateLargeBlock rounds the request up to whole huge pages, maps one
 * extra huge page, cuts the block to a boundary and asks for huge pages. FreeLargeBlock must get
 * the same byte count, so that it rounds to the same mapping. DiscardPages and PrefaultSmallPages
 * split a block into its huge-page-aligned inside and the small-page ends on either side of it.
 */
#include "platform/large_block.h"

#include <sys/mman.h>

#include <algorithm>

#include "platform/virtual_memory.h"

namespace {

// Both expect `unit` to be a power of two: Up(5000, 4096) is 8192 and Down(5000, 4096) is 4096.
uintptr_t Up(uintptr_t at, uintptr_t unit) { return (at + unit - 1) & ~(unit - 1); }
uintptr_t Down(uintptr_t at, uintptr_t unit) { return at & ~(unit - 1); }

// The whole pages of `unit` inside [begin, end).
void Discard(uintptr_t begin, uintptr_t end, uintptr_t unit) {
  begin = Up(begin, unit);
  end = Down(end, unit);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

}  // namespace

size_t LargeBlockSize(size_t bytes) {
  return (bytes + kLargeBlockBytes - 1) / kLargeBlockBytes * kLargeBlockBytes;
}

void* AllocateLargeBlock(size_t bytes) {
  const size_t size = LargeBlockSize(bytes);
  // The first test catches the rounding wrapping past SIZE_MAX; the second keeps the extra huge
  // page from making mapped wrap.
  if (size < bytes || size > SIZE_MAX - kLargeBlockBytes) return nullptr;
  // One huge page more than asked for, so that the block can start on a boundary;
  // the ends beyond it are given back at once.
  const size_t mapped = size + kLargeBlockBytes;
  void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  // With 3 MiB asked, 6 MiB are mapped; if they start 1 MiB past a boundary, 1 MiB is cut from
  // each end, leaving 4 MiB aligned.
  const uintptr_t aligned = (start + kLargeBlockBytes - 1) & ~(uintptr_t{kLargeBlockBytes} - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const uintptr_t end = start + mapped;
  if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
  void* block = reinterpret_cast<void*>(aligned);
  AdviseHugePages(block, size);
  return block;
}

void FreeLargeBlock(void* block, size_t bytes) {
  if (block) ::munmap(block, LargeBlockSize(bytes));
}

void DiscardPages(void* block, size_t bytes, size_t from, size_t to) {
  if (!block || from >= to || to > bytes) return;
  const uintptr_t start = reinterpret_cast<uintptr_t>(block);
  const uintptr_t begin = start + from, end = start + to;
  const uintptr_t hugeBegin = Up(start, kHugePageBytes), hugeEnd = Down(start + bytes, kHugePageBytes);
  const uintptr_t kPage = PageSize();
  if (hugeEnd <= hugeBegin) {
    Discard(begin, end, kPage);
    return;
  }
  Discard(begin, std::min(end, hugeBegin), kPage);
  // Huge pages are discarded only where the range covers them whole; the ends outside the aligned
  // inside go by small pages.
  Discard(std::max(begin, hugeBegin), std::min(end, hugeEnd), kHugePageBytes);
  Discard(std::max(begin, hugeEnd), end, kPage);
}

void PrefaultSmallPages(void* block, size_t bytes) {
  if (!block || bytes == 0) return;
  const uintptr_t start = reinterpret_cast<uintptr_t>(block), end = start + bytes;
  uintptr_t hugeBegin = Up(start, kHugePageBytes), hugeEnd = Down(end, kHugePageBytes);
  if (hugeEnd <= hugeBegin) hugeBegin = hugeEnd = end;  // no huge page inside: all of it
  PrefaultPages(block, hugeBegin - start);
  PrefaultPages(reinterpret_cast<void*>(hugeEnd), end - hugeEnd);
}

void PrefaultPages(void* block, size_t bytes) {
  if (!block || bytes == 0) return;
  const uintptr_t kPage = PageSize();
  const uintptr_t from = Down(reinterpret_cast<uintptr_t>(block), kPage);
  const uintptr_t to = Up(reinterpret_cast<uintptr_t>(block) + bytes, kPage);
  // A hint only: where the system refuses, the pages come one fault at a time.
  ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}
