// Memory for large arrays that are filled as soon as they are made (a graph built at
// load): blocks from 2 MiB on are mapped on their own in huge pages, sparing a page
// fault per 4 KiB, and the containers do not zero what they are about to overwrite
// (the system's pages come zeroed anyway).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "platform/huge_pages.h"

inline constexpr size_t kLargeBlockBytes = kHugePageBytes;

// A block of at least kLargeBlockBytes, aligned to a huge page; null when the system
// has no memory for it.
void* AllocateLargeBlock(size_t bytes);
void FreeLargeBlock(void* block, size_t bytes);
// The bytes a block of AllocateLargeBlock(bytes) really holds: whole huge pages.
size_t LargeBlockSize(size_t bytes);

// Gives back the memory of the whole pages of bytes [from, to) of a block of `bytes`
// mapped on its own (AllocateLargeBlock, CommittedMemory): 4 KiB pages, but only whole
// huge pages over the block's huge-page-aligned inside, where it may have them (giving
// back part of one splits it, which costs more than it saves). The bytes read as zeros
// afterwards.
void DiscardPages(void* block, size_t bytes, size_t from, size_t to);

// Faults in at once the pages of [block, block + bytes) that lie outside its
// huge-page-aligned inside (those AdviseHugePages leaves small), for a block about to be
// written there: one call instead of a fault per 4 KiB page, each far dearer under
// virtualisation than the zeroing it does. Does nothing where the system cannot.
void PrefaultSmallPages(void* block, size_t bytes);
// Faults in every page of [block, block + bytes) at once (whole pages around it).
void PrefaultPages(void* block, size_t bytes);

template <typename T>
struct LargeBlockAllocator {
  using value_type = T;
  LargeBlockAllocator() = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) {}

  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    const size_t bytes = n * sizeof(T);
    if (bytes < kLargeBlockBytes) return static_cast<T*>(::operator new(bytes));
    void* block = AllocateLargeBlock(bytes);
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* p, size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < kLargeBlockBytes)
      ::operator delete(p);
    else
      FreeLargeBlock(p, bytes);
  }
  // Default-initialised, not value-initialised: resize leaves plain data unwritten.
  template <typename U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <typename U>
  bool operator==(const LargeBlockAllocator<U>&) const {
    return true;
  }
  template <typename U>
  bool operator!=(const LargeBlockAllocator<U>&) const {
    return false;
  }
};

template <typename T>
using LargeVector = std::vector<T, LargeBlockAllocator<T>>;
