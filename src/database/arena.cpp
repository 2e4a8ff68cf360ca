#include "database/arena.h"

#include <cstring>

#include "platform/huge_pages.h"
#include "platform/large_block.h"

bool Arena::Reserve(size_t bytes) {
  used_ = 0;
  reserved_ = 0;
  if (!memory_.Commit(bytes)) return false;
  reserved_ = bytes;
  // A large arena takes huge pages from its first huge-page boundary on; its small
  // pages before that are the first records placed, so they are asked for at once. A
  // model fills a good share of its estimate, so a large one reaches the boundary.
  constexpr size_t kPrefaultFrom = 4 * kHugePageBytes;
  if (bytes >= kPrefaultFrom) {
    const uintptr_t start = reinterpret_cast<uintptr_t>(memory_.data());
    const uintptr_t boundary = (start + kHugePageBytes - 1) & ~uintptr_t{kHugePageBytes - 1};
    PrefaultPages(memory_.data(), boundary - start);
  }
  return true;
}

void* Arena::Take(size_t bytes, size_t alignment) {
  size_t at = (used_ + alignment - 1) / alignment * alignment;
  if (!memory_.data() || at > reserved_ || bytes > reserved_ - at) return nullptr;
  used_ = at + bytes;
  return memory_.data() + at;
}

char16_t* Arena::PlaceTextRoom(size_t length) {
  if (length >= reserved_) return nullptr;  // also guards the multiplication
  auto* at = static_cast<char16_t*>(Take((length + 1) * sizeof(char16_t), alignof(char16_t)));
  if (at) at[length] = 0;
  return at;
}

const char16_t* Arena::PlaceText(std::u16string_view text) {
  char16_t* at = PlaceTextRoom(text.size());
  if (at) std::memcpy(at, text.data(), text.size() * sizeof(char16_t));
  return at;
}
