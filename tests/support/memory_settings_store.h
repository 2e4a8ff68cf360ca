// A settings store in memory for tests, which can be told to fail: as a key that
// cannot be opened (every access fails) or as writes that are lost.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/settings_store.h"

class MemorySettingsStore : public SettingsStore {
 public:
  bool Read(std::u16string_view key, std::u16string_view name, SettingValue* out) override {
    ++reads;
    if (failOpen) return false;
    auto it = values.find({std::u16string(key), std::u16string(name)});
    if (it == values.end()) return false;
    *out = it->second;
    return true;
  }
  bool Write(std::u16string_view key, std::u16string_view name,
             const SettingValue& value) override {
    ++writes;
    if (failOpen || failWrites) return false;
    values[{std::u16string(key), std::u16string(name)}] = value;
    return true;
  }

  bool failOpen = false;
  bool failWrites = false;
  int reads = 0;
  int writes = 0;
  std::map<std::pair<std::u16string, std::u16string>, SettingValue> values;
};
