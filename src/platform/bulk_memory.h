// Blocks of pixels that are written from end to end as soon as they are had (a decoded
// picture, a frame). Each 4 KB page touched for the first time costs a page fault, and
// on a fresh start those faults were a large part of the work; these blocks come in
// whole huge pages where they fit and with every page mapped in one call.
#pragma once

#include <cstddef>

// A zero-filled block of `bytes` (release it with ReleaseBulk, e.g. through a unique_ptr
// with FreeDeleter); null when the memory cannot be had or bytes is 0.
void* AllocateBulk(size_t bytes);
// Gives a block of AllocateBulk back; null is ignored.
void ReleaseBulk(void* block);

struct FreeDeleter {
  void operator()(void* block) const { ReleaseBulk(block); }
};
