/*
 * Layers an in-memory map of written values over another store: reads look in the map first and
 * fall back to the base store, and writes only fill the map.
 */
#include "platform/unsaved_settings_store.h"

bool UnsavedSettingsStore::Read(std::u16string_view key, std::u16string_view name,
                                SettingValue* out) {
  const auto it = written_.find({std::u16string(key), std::u16string(name)});
  if (it == written_.end()) return base_.Read(key, name, out);
  *out = it->second;
  return true;
}

bool UnsavedSettingsStore::Write(std::u16string_view key, std::u16string_view name,
                                 const SettingValue& value) {
  // A later write of the same key and name replaces the earlier one, and a write here cannot fail.
  written_[{std::u16string(key), std::u16string(name)}] = value;
  return true;
}
