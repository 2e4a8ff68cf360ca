#include "platform/virtual_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>

#include "platform/huge_pages.h"

namespace {

std::atomic<size_t> gCommitted{0};
std::atomic<size_t> gLimit{0};

// Counts the bytes against the ceiling; false when they would pass it.
bool Charge(size_t bytes) {
  size_t limit = gLimit.load();
  size_t now = gCommitted.load();
  do {
    if (limit != 0 && (bytes > limit || now > limit - bytes)) return false;
  } while (!gCommitted.compare_exchange_weak(now, now + bytes));
  return true;
}

void Refund(size_t bytes) { gCommitted.fetch_sub(bytes); }

}  // namespace

void SetCommitLimit(size_t bytes) { gLimit.store(bytes); }

size_t CommittedBytes() { return gCommitted.load(); }

size_t PageSize() {
  static const size_t page = [] {
    long value = ::sysconf(_SC_PAGESIZE);
    return value > 0 ? static_cast<size_t>(value) : size_t{4096};
  }();
  return page;
}

size_t AlignToPage(size_t bytes) {
  size_t page = PageSize();
  return (bytes + page - 1) / page * page;
}

bool CommittedMemory::Commit(size_t bytes) {
  Release();
  size_t size = AlignToPage(bytes);
  if (bytes == 0 || size < bytes || !Charge(size)) return false;
  void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) {
    Refund(size);
    return false;
  }
  // Large blocks are filled front to back right away (a file read, a model
  // built); huge pages spare the thousands of page faults that costs otherwise.
  if (size >= kHugePageBytes) AdviseHugePages(block, size);
  data_ = static_cast<uint8_t*>(block);
  size_ = size;
  return true;
}

void CommittedMemory::ShrinkTo(size_t keep) {
  size_t kept = AlignToPage(keep);
  if (!data_ || kept >= size_) return;
  if (kept == 0) {
    Release();
    return;
  }
  if (::munmap(data_ + kept, size_ - kept) == 0) {
    Refund(size_ - kept);
    size_ = kept;
  }
}

void CommittedMemory::Release() {
  if (data_) {
    ::munmap(data_, size_);
    Refund(size_);
  }
  data_ = nullptr;
  size_ = 0;
}
