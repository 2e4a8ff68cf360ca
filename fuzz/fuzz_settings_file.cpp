// Any bytes as the settings file: parsing never fails, writing it back and parsing that
// gives the same file, a value set is the value found, and everything the program reads
// from the settings (the options, the live-information server, the maps folders, a
// map's saved view) takes whatever the file holds without reading past its buffers.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "database/map.h"
#include "database/map_state.h"
#include "database/maps_folders.h"
#include "liveinfo/live_info_request.h"
#include "platform/registry_value.h"
#include "platform/settings_file.h"
#include "viewer/options.h"

namespace {

// The parsed file as the process's store: reads and writes go to it, in memory.
class ParsedStore : public SettingsStore {
 public:
  explicit ParsedStore(SettingsFile* file) : file_(file) {}
  bool Read(std::u16string_view key, std::u16string_view name, SettingValue* out) override {
    return file_->Find(key, name, out);
  }
  bool Write(std::u16string_view key, std::u16string_view name,
             const SettingValue& value) override {
    file_->Set(key, name, value);
    return true;
  }

 private:
  SettingsFile* file_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Environment the readers consult: none of it may hide the file's own values.
  static const bool once = [] {
    ::unsetenv("MIVO_MAPS");
    return true;
  }();
  (void)once;
  SettingsFile file;
  file.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string first = file.Serialize();
  SettingsFile again;
  again.Parse(first);
  if (again.Serialize() != first) std::abort();

  ParsedStore store(&file);
  ScopedSettingsStore scope(&store);
  Options options;
  LoadOptions(options);
  if (options.lastMapLoaded[kLastMapChars - 1] != 0 ||
      options.gpsPortName[kGpsPortNameChars - 1] != 0)
    std::abort();
  const LiveInfoSettings live = LoadLiveInfoSettings();
  // No server set is allowed; one that is set is of the accepted form.
  if (!live.server.empty() && !IsServerAddress(live.server)) std::abort();
  MapsFolders();
  CMap map(u"/nonexistent/Metro.DAB");
  RestoreMapState(map);

  // What was read can be written back and found again unchanged.
  SaveOptions(options);
  Options back;
  LoadOptions(back);
  if (back.noSound != options.noSound || back.gpsBaudRate != options.gpsBaudRate ||
      std::u16string_view(back.lastMapLoaded) != std::u16string_view(options.lastMapLoaded))
    std::abort();
  return 0;
}
