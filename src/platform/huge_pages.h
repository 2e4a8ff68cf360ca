// Large pages for big blocks: a fresh 4 KiB page costs a fault on first touch, a 2 MiB
// one replaces 512 of them. Asking is a hint only; where the system refuses, the pages
// simply come one fault at a time.
#pragma once

#include <cstddef>

// The large page size the blocks are aligned to.
inline constexpr size_t kHugePageBytes = size_t{2} << 20;

// Asks for large pages over the whole large pages lying inside [block, block + bytes).
void AdviseHugePages(void* block, size_t bytes);
