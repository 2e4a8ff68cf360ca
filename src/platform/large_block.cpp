#include "platform/large_block.h"

#include <sys/mman.h>

namespace {

size_t Rounded(size_t bytes) { return (bytes + kLargeBlockBytes - 1) / kLargeBlockBytes * kLargeBlockBytes; }

}  // namespace

void* AllocateLargeBlock(size_t bytes) {
  const size_t size = Rounded(bytes);
  if (size < bytes) return nullptr;
  // One huge page more than asked for, so that the block can start on a boundary;
  // the ends beyond it are given back at once.
  const size_t mapped = size + kLargeBlockBytes;
  void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kLargeBlockBytes - 1) & ~(uintptr_t{kLargeBlockBytes} - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const uintptr_t end = start + mapped;
  if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
  void* block = reinterpret_cast<void*>(aligned);
  AdviseHugePages(block, size);
  return block;
}

void FreeLargeBlock(void* block, size_t bytes) {
  if (block) ::munmap(block, Rounded(bytes));
}
