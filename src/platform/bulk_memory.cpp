#include "platform/bulk_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/huge_pages.h"
#include "platform/large_block.h"
#include "platform/virtual_memory.h"

namespace {

// A block of at least half a huge page opens an area of whole huge pages; later blocks
// fill what it leaves over (a frame after the picture it shows), so the huge pages
// stand in for the 4 KB pages of both. An area is mapped until its last block is given
// back; a block given back earlier returns its pages at once.
struct Area {
  uintptr_t start = 0;
  size_t size = 0, used = 0;
  std::vector<std::pair<uintptr_t, size_t>> blocks;  // start and page-rounded size
};

// Never destroyed: blocks held by static objects are given back after exit began.
std::mutex& AreasMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::vector<Area>& Areas() {
  static auto* areas = new std::vector<Area>;  // the open one, where new blocks go, last
  return *areas;
}

// A block from the open area's rest, or from a new area; null when it takes neither.
void* FromArea(size_t bytes) {
  std::vector<Area>& areas = Areas();
  if (!areas.empty()) {
    Area& open = areas.back();
    if (open.size - open.used >= bytes) {
      void* block = reinterpret_cast<void*>(open.start + open.used);
      const size_t pages = std::min(AlignToPage(bytes), open.size - open.used);
      open.blocks.push_back({open.start + open.used, pages});
      open.used += pages;
      PrefaultPages(block, bytes);
      return block;  // never used before: still zero
    }
  }
  if (bytes < kHugePageBytes / 2) return nullptr;
  void* block = AllocateLargeBlock(bytes);
  if (block == nullptr) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(block);
  const size_t size = LargeBlockSize(bytes);
  PrefaultPages(block, bytes);
  const size_t pages = std::min(AlignToPage(bytes), size);
  areas.push_back({start, size, pages, {{start, pages}}});
  return block;
}

}  // namespace

void* AllocateBulk(size_t bytes) {
  if (bytes == 0) return nullptr;
  // Small blocks gain nothing from the system calls below.
  if (bytes < kHugePageBytes / 8) return std::calloc(bytes, 1);
  if (AlignToPage(bytes) < bytes) return nullptr;
  {
    std::lock_guard<std::mutex> lock(AreasMutex());
    if (void* block = FromArea(bytes)) return block;
  }
  const size_t mapped = AlignToPage(bytes);
  void* block = nullptr;
  if (::posix_memalign(&block, PageSize(), mapped) != 0) return nullptr;
  PrefaultPages(block, mapped);
  // Fresh pages are zero already, but malloc may hand back memory used before.
  std::memset(block, 0, bytes);
  return block;
}

void ReleaseBulk(void* block) {
  if (block == nullptr) return;
  const uintptr_t at = reinterpret_cast<uintptr_t>(block);
  {
    std::lock_guard<std::mutex> lock(AreasMutex());
    std::vector<Area>& areas = Areas();
    for (size_t i = 0; i < areas.size(); ++i) {
      Area& area = areas[i];
      if (at < area.start || at >= area.start + area.size) continue;
      size_t pages = 0;
      for (size_t k = 0; k < area.blocks.size(); ++k) {
        if (area.blocks[k].first != at) continue;
        pages = area.blocks[k].second;
        area.blocks.erase(area.blocks.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      }
      if (area.blocks.empty()) {
        FreeLargeBlock(reinterpret_cast<void*>(area.start), area.size);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
      } else if (pages > 0) {
        // Its pages go back now; the area never hands the place out again.
        ::madvise(block, pages, MADV_DONTNEED);
      }
      return;
    }
  }
  std::free(block);
}
