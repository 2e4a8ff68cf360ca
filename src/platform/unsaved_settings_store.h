// UnsavedSettingsStore: reads what another store holds, keeps every write in memory
// only. For a run that must not change the user's settings (a demonstration picture):
// it sees the user's options and its own changes, and leaves the store untouched.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/settings_store.h"

class UnsavedSettingsStore : public SettingsStore {
 public:
  explicit UnsavedSettingsStore(SettingsStore& base) : base_(base) {}

  bool Read(std::u16string_view key, std::u16string_view name, SettingValue* out) override;
  bool Write(std::u16string_view key, std::u16string_view name,
             const SettingValue& value) override;

 private:
  SettingsStore& base_;
  std::map<std::pair<std::u16string, std::u16string>, SettingValue> written_;
};
