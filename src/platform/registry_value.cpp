/*
 * Routes named, typed values to the current settings store under one fixed key, and packs integers
 * and texts to and from little-endian bytes. The store is the file store unless a
 * ScopedSettingsStore has set the shared pointer, which each AccessRegistryValue call reads
 * afresh.
 */
#include "platform/registry_value.h"

#include <cstring>
#include <memory>

#include "platform/file_settings_store.h"
#include "platform/wide_text.h"

namespace {

SettingsStore* gReplacement = nullptr;

}  // namespace

SettingsStore& CurrentSettingsStore() {
  // Built on the first call and kept for the rest of the program.
  static FileSettingsStore fileStore;
  return gReplacement ? *gReplacement : fileStore;
}

// Keeping the previous store lets nested scopes restore one another when they end in reverse
// order.
ScopedSettingsStore::ScopedSettingsStore(SettingsStore* store) : previous_(gReplacement) {
  gReplacement = store;
}

ScopedSettingsStore::~ScopedSettingsStore() { gReplacement = previous_; }

int AccessRegistryValue(int direction, const char16_t* name, uint32_t* type, void* data,
                        uint32_t* size) {
  // A null data buffer is accepted only together with a size of 0.
  if (!name || !type || !size || (!data && *size != 0)) return 0;
  SettingsStore& store = CurrentSettingsStore();
  if (direction == SETTING_WRITE) {
    SettingValue value;
    value.type = *type;
    value.bytes.assign(static_cast<const char*>(data), *size);
    return store.Write(kRegistryKey, View(name), value) ? 1 : 0;
  }
  SettingValue value;
  // A stored value longer than *size gives 0 before data, *type or *size are touched.
  if (!store.Read(kRegistryKey, View(name), &value) || value.bytes.size() > *size) return 0;
  if (!value.bytes.empty()) std::memcpy(data, value.bytes.data(), value.bytes.size());
  *type = value.type;
  *size = static_cast<uint32_t>(value.bytes.size());
  return 1;
}

int WriteDwordValue(const char16_t* name, int32_t value) {
  uint32_t type = kSettingTypeDword, size = 4;
  uint8_t bytes[4];
  uint32_t bits = static_cast<uint32_t>(value);
  // Least significant byte first: -2 becomes FE FF FF FF.
  for (int k = 0; k < 4; ++k) bytes[k] = static_cast<uint8_t>(bits >> (8 * k));
  return AccessRegistryValue(SETTING_WRITE, name, &type, bytes, &size);
}

int ReadDwordValue(const char16_t* name, int32_t* value) {
  uint32_t type = kSettingTypeDword, size = 4;
  uint8_t bytes[4] = {};
  if (!AccessRegistryValue(SETTING_READ, name, &type, bytes, &size)) return 0;
  // A shorter value fills the low bytes, the rest stay as the destination held them.
  uint32_t bits = static_cast<uint32_t>(*value);
  // With two bytes stored, only the low 16 bits are replaced; size is at most 4, because longer
  // values fail the read.
  for (uint32_t k = 0; k < size; ++k)
    bits = (bits & ~(uint32_t{0xFF} << (8 * k))) | (uint32_t{bytes[k]} << (8 * k));
  *value = static_cast<int32_t>(bits);
  return 1;
}

int WriteTextValue(const char16_t* name, const char16_t* text) {
  size_t length = TextLength(text);
  std::u16string_view view(text ? text : u"", length);
  std::string bytes;
  bytes.reserve((length + 1) * 2);
  for (char16_t c : view) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  // The terminating zero unit is part of the stored size, so "ab" takes six bytes.
  bytes.append(2, '\0');
  uint32_t type = kSettingTypeString, size = static_cast<uint32_t>(bytes.size());
  return AccessRegistryValue(SETTING_WRITE, name, &type, bytes.data(), &size);
}

int ReadTextValue(const char16_t* name, char16_t* dest, uint32_t capacity, uint32_t maxBytes) {
  if (!dest || capacity == 0) return 0;
  if (maxBytes > capacity * 2) maxBytes = capacity * 2;
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[maxBytes + 1]);
  uint32_t type = kSettingTypeString, size = maxBytes;
  if (!AccessRegistryValue(SETTING_READ, name, &type, bytes.get(), &size)) return 0;
  // An odd trailing byte is dropped, and one unit is kept free for the terminator.
  uint32_t units = size / 2;
  if (units > capacity - 1) units = capacity - 1;
  for (uint32_t i = 0; i < units; ++i)
    dest[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  dest[units] = 0;
  return 1;
}
