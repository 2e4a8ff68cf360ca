/*
 * Builds the list of folders the map search looks in and scans them into a catalogue. MapsFolders
 * takes the first source that gives a non-empty text, the environment variable and then the stored
 * setting, and splits it at ':'. Only when both are empty does it fall back to the user data
 * folder and the installed folder. ScanMapsFolders passes each folder in that order to
 * ScanForMaps, carrying the running count.
 */
#include "database/maps_folders.h"

#include <cstdlib>

#include "platform/config_dir.h"
#include "platform/registry_value.h"
#include "platform/wide_text.h"

#ifndef MIVO_INSTALLED_MAPS_DIR
#define MIVO_INSTALLED_MAPS_DIR "/usr/local/share/mivo/maps"
#endif

namespace {

constexpr int kFolderValueChars = 4096;

// "a::b/" gives "a/" and "b/". Looping while start <= size handles the part after the last ':'; an
// empty list adds nothing.
void AddFolders(std::u16string_view list, std::vector<std::u16string>* folders) {
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(u':', start);
    if (end == std::u16string_view::npos) end = list.size();
    std::u16string folder(list.substr(start, end - start));
    if (!folder.empty()) {
      if (folder.back() != u'/') folder += u'/';
      folders->push_back(std::move(folder));
    }
    // After the last part, start becomes size + 1 and the loop ends.
    start = end + 1;
  }
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::vector<std::u16string> MapsFolders() {
  std::vector<std::u16string> folders;
  std::string fromEnvironment = Environment("MIVO_MAPS");
  if (!fromEnvironment.empty()) {
    AddFolders(FromUtf8(fromEnvironment), &folders);
    return folders;
  }
  std::u16string setting(kFolderValueChars, u'\0');
  setting[0] = 0;
  if (ReadTextValue(kMapsFolderValue, setting.data(), kFolderValueChars, kFolderValueChars * 2) &&
      setting[0]) {
    // c_str() ends the view at the first zero, so the unused rest of the 4096-unit buffer is not
    // split.
    AddFolders(setting.c_str(), &folders);
    return folders;
  }
  const std::string data = UserDataFolder();
  // An empty user data folder adds no entry; the installed folder is always last.
  if (!data.empty()) folders.push_back(FromUtf8(data + "/maps/"));
  folders.push_back(FromUtf8(MIVO_INSTALLED_MAPS_DIR "/"));
  return folders;
}

int ScanMapsFolders(MapCatalogue& catalogue) {
  // Starting from the count already in the catalogue, each scan continues from the last, with
  // kMaxMaps passed as the limit.
  int count = CountMaps(catalogue);
  for (const std::u16string& folder : MapsFolders())
    count = ScanForMaps(folder.c_str(), catalogue, count, kMaxMaps);
  return count;
}
