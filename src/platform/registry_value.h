// AccessRegistryValue: read or write one value under the application's key of the
// settings store. Options and every map's saved state go through it.
#pragma once

#include <cstdint>

#include "platform/settings_store.h"

inline constexpr char16_t kRegistryKey[] = u"Software\\Quorvel\\Mivo 2";

inline constexpr int SETTING_WRITE = 0;
inline constexpr int SETTING_READ = 1;

// SETTING_WRITE: stores *size bytes of data with the given *type. SETTING_READ: copies
// the value into data when it fits *size bytes and sets *type and *size to what was
// stored; the stored type is not compared with *type. A value that is missing or does
// not fit, or a key that cannot be opened, gives 0 and changes nothing.
int AccessRegistryValue(int direction, const char16_t* name, uint32_t* type, void* data,
                        uint32_t* size);

// The store behind AccessRegistryValue: the settings file unless replaced.
SettingsStore& CurrentSettingsStore();

// Replaces the store for its lifetime (tests, tools).
class ScopedSettingsStore {
 public:
  explicit ScopedSettingsStore(SettingsStore* store);
  ~ScopedSettingsStore();
  ScopedSettingsStore(const ScopedSettingsStore&) = delete;
  ScopedSettingsStore& operator=(const ScopedSettingsStore&) = delete;

 private:
  SettingsStore* previous_;
};

// Groups the accesses of its lifetime into one batch of the current store (see
// SettingsStore::BeginBatch): saving many values then writes the file once.
class SettingsBatch {
 public:
  SettingsBatch() : store_(CurrentSettingsStore()) { store_.BeginBatch(); }
  ~SettingsBatch() { store_.EndBatch(); }
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;

 private:
  SettingsStore& store_;
};

// The two forms every caller uses. Reads leave the destination as it was on failure.
int WriteDwordValue(const char16_t* name, int32_t value);
int ReadDwordValue(const char16_t* name, int32_t* value);
// Writes the text with its terminating zero (type string).
int WriteTextValue(const char16_t* name, const char16_t* text);
// Reads at most maxBytes of data into dest (capacity characters) and terminates it
// after what was stored, so a value without its zero still reads as a bounded text.
// maxBytes is the read limit of the value (at most capacity * 2).
int ReadTextValue(const char16_t* name, char16_t* dest, uint32_t capacity, uint32_t maxBytes);
