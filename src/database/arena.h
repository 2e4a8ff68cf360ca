// The bump allocator that places a map's records one after another in one block of
// committed memory. Records never move, so they may point at each other; the space
// left is checked before every record, and a record that does not fit is refused
// rather than written past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>

#include "platform/virtual_memory.h"

class Arena {
 public:
  // Commits `bytes` (rounded up to whole pages), zero-filled. False on failure.
  bool Reserve(size_t bytes);
  void Release() { memory_.Release(), used_ = 0, reserved_ = 0; }
  // Gives back the pages beyond the used part; the block keeps its address.
  void ShrinkToUsed() { memory_.ShrinkTo(used_); }

  // A zero-filled record at the next suitably aligned position, or null when it does
  // not fit.
  template <typename T>
  T* Place() {
    static_assert(std::is_trivially_destructible_v<T>);
    void* at = Take(sizeof(T), alignof(T) < 4 ? 4 : alignof(T));
    return at ? new (at) T{} : nullptr;
  }
  // A zero-terminated copy of the text right after the last record or text, or null
  // when it does not fit.
  const char16_t* PlaceText(std::u16string_view text);
  // Room for a text of `length` characters placed as PlaceText places one, its
  // terminating zero written; the caller fills in the characters. Null when it does
  // not fit.
  char16_t* PlaceTextRoom(size_t length);

  // Room for `bytes` at the next 4-byte position, for records the caller places
  // there itself (the block comes zero-filled); null when it does not fit.
  void* TakeRoom(size_t bytes) { return Take(bytes, 4); }
  // Bytes left from the next 4-byte position on.
  size_t room() const {
    const size_t at = (used_ + 3) / 4 * 4;
    return at < reserved_ ? reserved_ - at : 0;
  }

  bool reserved() const { return memory_.data() != nullptr; }
  size_t used() const { return used_; }  // bytes from the start to the next position
  size_t reservedSize() const { return reserved_; }
  size_t committedSize() const { return memory_.size(); }
  const void* data() const { return memory_.data(); }

 private:
  void* Take(size_t bytes, size_t alignment);

  CommittedMemory memory_;
  size_t reserved_ = 0;
  size_t used_ = 0;
};
