// mivo-tool maps [FOLDER...]: the map catalogue as the viewer builds it, one line per
// map: the name, a tab, the database path.
#include <sys/stat.h>

#include "command.h"
#include "database/map_catalogue.h"
#include "database/maps_folders.h"
#include "platform/wide_text.h"
#include "tool_texts.h"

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
  // A folder named here that is not one is an error; the viewer's own folders may well
  // not exist yet.
  bool allFolders = true;
  for (const std::string& arg : args) {
    struct stat st;
    if (::stat(arg.c_str(), &st) != 0) {
      PrintLine(arg + kNoSuchFolder);
      allFolders = false;
    } else if (!S_ISDIR(st.st_mode)) {
      PrintLine(arg + kNotAFolder);
      allFolders = false;
    }
  }
  if (!allFolders) return kExitFailure;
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
