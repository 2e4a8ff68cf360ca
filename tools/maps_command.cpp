// mivo-tool maps [FOLDER...]: the map catalogue as the viewer builds it, one line per
// map: the name, a tab, the database path.
#include "command.h"
#include "database/map_catalogue.h"
#include "database/maps_folders.h"
#include "platform/wide_text.h"

namespace tool {
namespace {

int RunMaps(const Args& args);

}  // namespace

extern const Command kMapsCommand = {"maps", "[FOLDER...]", &RunMaps};

namespace {

int RunMaps(const Args& args) {
  std::vector<std::u16string> folders;
  for (const std::string& arg : args) {
    if (arg.rfind("--", 0) == 0 && arg.size() > 2) return UsageError(kMapsCommand);
    folders.push_back(FromUtf8(arg));
  }
  if (args.empty()) folders = MapsFolders();
  MapCatalogue catalogue;
  int count = 0;
  for (const std::u16string& folder : folders)
    count = ScanForMaps(folder.c_str(), catalogue, count, kMaxMaps);
  for (int i = 0; i < count; ++i)
    PrintLine(ToUtf8(catalogue[i]->mapName) + "\t" + ToUtf8(catalogue[i]->databasePath));
  return kExitOk;
}

}  // namespace
}  // namespace tool
