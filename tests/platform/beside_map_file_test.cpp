// A map's own files go to the user's data folder when the map's folder cannot be
// written, and are looked for there first.
#include "platform/beside_map_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "support/temp_dir.h"

namespace {

// Runs `check` as an ordinary user: root writes into any folder, so a read-only maps
// folder only exists for somebody else. The result is the check's, as an exit code.
bool AsOrdinaryUser(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child == 0) {
    const uid_t nobody = 65534;
    _exit(::setgid(nobody) == 0 && ::setuid(nobody) == 0 && check() ? 0 : 1);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class BesideMapFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ::chmod(dir_.path().c_str(), 0755);  // reachable for the ordinary user too
    std::filesystem::create_directories(dir_.File("data"));
    ::chmod(dir_.File("data").c_str(), 0777);
    ::setenv("XDG_DATA_HOME", dir_.File("data").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }
  TempDir dir_;
};

TEST_F(BesideMapFile, AWritableMapFolderKeepsTheFilesBesideTheMap) {
  const std::string file = dir_.File("maps/town.usl");
  std::filesystem::create_directories(dir_.File("maps"));
  EXPECT_EQ(UserCopyOf(file), dir_.File("data/mivo/beside-maps") + dir_.File("maps/town.usl"));
  EXPECT_EQ(BesideMapWritePath(file), file);
  EXPECT_EQ(BesideMapReadPath(file), file);
  // Once a copy exists in the data folder, it is the file, for reading and writing.
  dir_.Write(UserCopyOf(file).substr(dir_.path().size() + 1), "copy");
  EXPECT_EQ(BesideMapReadPath(file), UserCopyOf(file));
  EXPECT_EQ(BesideMapWritePath(file), UserCopyOf(file));
}

TEST_F(BesideMapFile, AReadOnlyMapFolderSendsTheWritesToTheDataFolder) {
  const std::string file = dir_.File("installed/maps/town.usl");
  dir_.Write("installed/maps/town.usl", "shipped");
  ::chmod(dir_.File("installed/maps").c_str(), 0555);
  ::chmod(dir_.File("installed/maps/town.usl").c_str(), 0644);
  const std::string copy = UserCopyOf(file);
  EXPECT_TRUE(AsOrdinaryUser([&] {
    // Nothing written yet: the shipped file is read, the write goes to the copy
    // (whose folders are made).
    if (BesideMapReadPath(file) != file || BesideMapWritePath(file) != copy) return false;
    return std::filesystem::is_directory(std::filesystem::path(copy).parent_path());
  }));
  ::chmod(dir_.File("installed/maps").c_str(), 0755);  // so that the folder can go
}

}  // namespace
