// SettingsStore: typed named values under keys, standing in for the system registry
// (options and per-map state). A value is a type number and its raw bytes; the store
// keeps both exactly as written, so sizes read back as they were given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The two types the program writes. Others are kept and returned, never interpreted.
inline constexpr uint32_t kSettingTypeString = 1;  // UTF-16LE with its terminating zero
inline constexpr uint32_t kSettingTypeDword = 4;   // 4 bytes, little-endian

struct SettingValue {
  uint32_t type = 0;
  std::string bytes;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // Both operations open the key first, creating it when it does not exist yet, and
  // fail when that is impossible. Read: false when the key cannot be opened or holds no
  // readable value of that name (`out` untouched then). Write: false when the value
  // could not be stored; the store is then as it was before the call.
  virtual bool Read(std::u16string_view key, std::u16string_view name, SettingValue* out) = 0;
  virtual bool Write(std::u16string_view key, std::u16string_view name,
                     const SettingValue& value) = 0;

  // A batch of accesses (they nest): the writes between Begin and the outermost End may
  // reach the store's medium together, in one step. Reads inside see them. End returns
  // false when the batch's writes could not be stored (all of them are lost then).
  virtual void BeginBatch() {}
  virtual bool EndBatch() { return true; }

  // The first write that failed since the last call, in the words of SaveFailureText;
  // empty when none did. The failing call returned false as well, but many callers
  // (a batch's end, a map's state at closing) have nobody to tell: the viewer asks here.
  virtual std::string TakeWriteFailure() { return std::string(); }
};
