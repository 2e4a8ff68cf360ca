/*
 * Runs the maps command of the tool, which prints one "name<TAB>path" line per database. It reads
 * either the folders given as arguments or, with none, the folders from the environment variable
 * MIVO_MAPS or the "Maps Folder" setting.
 */
#include <gtest/gtest.h>

#include "support/map_fixture.h"
#include "support/run_tool.h"

namespace {

std::string NamedMap(std::string_view name) {
  return DabText({"<Mivo Version>", "420", "<Name>", std::string(name) + ",x,y"});
}

TEST(MapsCommand, ListsTheCatalogueOfTheGivenFoldersInOrder) {
  TempDir dir;
  dir.Write("one/b.DAB", NamedMap("Tram"));
  dir.Write("one/a.dab", NamedMap("Metro"));
  dir.Write("one/sub/c.DAB", NamedMap("Caf\xE9 Line"));  // code page 1252
  dir.Write("two/d.DAB", NamedMap("Metro"));
  dir.Write("two/broken.DAB", "no name here");
  // The trailing slash on "two/" must not show up as a doubled slash in the printed path.
  ToolResult result = RunTool("maps '" + dir.File("one") + "' '" + dir.File("two/") + "'");
  EXPECT_EQ(result.exitCode, 0);
  // Folders come in argument order and, within one, paths in order, subfolders included. The
  // duplicate "Metro" appears twice, the nameless file is left out, and the 1252 byte is printed
  // as UTF-8.
  EXPECT_EQ(result.out, "Metro\t" + dir.File("one/a.dab") + "\n" +  //
                            "Tram\t" + dir.File("one/b.DAB") + "\n" + "Caf\xC3\xA9 Line\t" +
                            dir.File("one/sub/c.DAB") + "\n" + "Metro\t" + dir.File("two/d.DAB") +
                            "\n");
}

// Sets an environment variable for the tool runs of one test.
class ScopedEnvironment {
 public:
  // Keeps the previous value, if any, so the destructor can restore it or unset the variable.
  // name_ is only a pointer, so the name must outlive the object.
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    hadOld_ = old != nullptr;
    if (old) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (hadOld_)
      ::setenv(name_, old_.c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  bool hadOld_;
  std::string old_;
};

TEST(MapsCommand, WithoutFoldersSearchesTheViewersMapsFolders) {
  TempDir dir;
  dir.Write("a/m.DAB", NamedMap("A"));
  dir.Write("b/m.DAB", NamedMap("B"));
  // Points the tool's settings at the test's own folder.
  ScopedEnvironment config("MIVO_CONFIG_DIR", dir.File("config"));
  {
    // The empty entry between "::" is skipped, and folders are searched in the variable's order, b
    // before a.
    ScopedEnvironment maps("MIVO_MAPS", dir.File("b") + "::" + dir.File("a"));
    ToolResult result = RunTool("maps");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "B\t" + dir.File("b/m.DAB") + "\nA\t" + dir.File("a/m.DAB") + "\n");
  }
  // Without MIVO_MAPS the setting "Maps Folder" names them.
  dir.Write("config/settings.conf",
            "[Software\\Quorvel\\Mivo 2]\n\"Maps Folder\" = string \"" + dir.File("a") + "\"\n");
  // An empty MIVO_MAPS counts as unset, so the folder comes from the settings file written just
  // above.
  ScopedEnvironment noMaps("MIVO_MAPS", "");
  EXPECT_EQ(RunTool("maps").out, "A\t" + dir.File("a/m.DAB") + "\n");
}

TEST(MapsCommand, EmptyFolderPrintsNothingAndOptionsAreRefused) {
  TempDir dir;
  ToolResult empty = RunTool("maps '" + dir.path() + "'");
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_EQ(empty.out, "");
  // Options are refused with the usage exit code.
  EXPECT_EQ(RunTool("maps --all").exitCode, 64);
}

}  // namespace
