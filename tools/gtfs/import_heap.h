// The import takes and gives back tens of megabytes at a time (tables, pictures). Every
// fresh 4 KiB page of them costs a fault, and on a virtual machine the faults alone were
// a third of a run. The heap is therefore kept (freed blocks serve the next ones) and,
// where the system offers it, backed by 2 MiB pages: one fault where there were 512.
#pragma once

#include <cstddef>

namespace gtfs {

// Address space set aside for the heap: above what the largest feeds known need (about
// 170 MB for a city's buses); an import that needs more grows the heap as usual.
inline constexpr size_t kImportHeapBytes = size_t{512} << 20;

// Call once before the import allocates: sets the allocator to keep freed memory and
// to serve every block from the heap, and asks for large pages over `bytes` of it. Only
// what is touched is ever backed; if the space cannot be had, nothing but the speed
// changes.
void PrepareImportHeap(size_t bytes = kImportHeapBytes);

}  // namespace gtfs
