// Committed memory in whole pages, zero-filled, whose unused tail can be given back
// while the block keeps its address (records inside it point at each other).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

// The system's memory page size in bytes.
size_t PageSize();

// Next multiple of 4 at or above the value.
inline uintptr_t AlignUp4(uintptr_t value) { return (value + 3) & ~uintptr_t{3}; }

// Next multiple of the page size at or above the byte count.
size_t AlignToPage(size_t bytes);

// A ceiling on the bytes all CommittedMemory blocks may hold together, so that running
// short of memory can be tried without exhausting the machine (tests). 0: no ceiling.
void SetCommitLimit(size_t bytes);
// Bytes held by all CommittedMemory blocks now.
size_t CommittedBytes();

class CommittedMemory {
 public:
  CommittedMemory() = default;
  ~CommittedMemory() { Release(); }
  CommittedMemory(const CommittedMemory&) = delete;
  CommittedMemory& operator=(const CommittedMemory&) = delete;
  CommittedMemory(CommittedMemory&& other) noexcept { *this = std::move(other); }
  CommittedMemory& operator=(CommittedMemory&& other) noexcept {
    if (this != &other) {
      Release();
      data_ = other.data_;
      size_ = other.size_;
      other.data_ = nullptr;
      other.size_ = 0;
    }
    return *this;
  }

  // Commits AlignToPage(bytes) zero-filled bytes, releasing any block held before.
  // Returns false (and holds nothing) when the memory cannot be had or bytes is 0.
  bool Commit(size_t bytes);
  // Gives back every page beyond AlignToPage(keep); the start address stays.
  void ShrinkTo(size_t keep);
  void Release();

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};
