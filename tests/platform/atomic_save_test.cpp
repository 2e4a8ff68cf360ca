// Saving respects what stands at the path: links, modes, devices, FIFOs, folders, and
// clears the debris of interrupted saves.
#include "platform/atomic_save.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/temp_dir.h"

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode;
}

void MakeOld(const std::string& path) {
  const timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST(AtomicSave, WritesThroughLinksToTheirTarget) {
  TempDir dir;
  const std::string real = dir.Write("data/places.txt", "old");
  // Absolute, relative from another folder, chained, and dangling links.
  ASSERT_EQ(::symlink(real.c_str(), dir.File("absolute").c_str()), 0);
  std::filesystem::create_directories(dir.File("links"));
  ASSERT_EQ(::symlink("../data/places.txt", dir.File("links/relative").c_str()), 0);
  ASSERT_EQ(::symlink("relative", dir.File("links/chain").c_str()), 0);
  ASSERT_EQ(::symlink("new-target", dir.File("dangling").c_str()), 0);
  for (const char* link : {"absolute", "links/relative", "links/chain"}) {
    SCOPED_TRACE(link);
    ASSERT_TRUE(WriteFileAtomically(dir.File(link), link));
    EXPECT_TRUE(S_ISLNK(ModeOf(dir.File(link))));
    EXPECT_EQ(Contents(real), link);
  }
  ASSERT_TRUE(WriteFileAtomically(dir.File("dangling"), "created"));
  EXPECT_TRUE(S_ISLNK(ModeOf(dir.File("dangling"))));
  EXPECT_EQ(Contents(dir.File("new-target")), "created");
  // A loop is an error, not a hang.
  ASSERT_EQ(::symlink("loop-b", dir.File("loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", dir.File("loop-b").c_str()), 0);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir.File("loop-a"), "x", &error));
  EXPECT_FALSE(error.empty());
}

TEST(AtomicSave, KeepsThePermissionBits) {
  TempDir dir;
  for (mode_t mode : {0600, 0640, 0664, 0755}) {
    const std::string path = dir.Write("f" + std::to_string(mode), "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(ModeOf(path) & 07777, mode) << std::oct << mode;
    EXPECT_EQ(Contents(path), "new");
  }
  // A new file gets what the umask allows, as any program's new file does.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(WriteFileAtomically(dir.File("new"), "x"));
  ::umask(mask);
  EXPECT_EQ(ModeOf(dir.File("new")) & 0777, 0644u);
}

TEST(AtomicSave, SpecialFilesAreWrittenDirectlyOrRefused) {
  TempDir dir;
  std::string error;
  // A full device reports the failure and stays the device it is.
  EXPECT_FALSE(WriteFileAtomically("/dev/full", "bytes", &error));
  EXPECT_EQ(error, std::strerror(ENOSPC));
  EXPECT_TRUE(S_ISCHR(ModeOf("/dev/full")));
  EXPECT_TRUE(WriteFileAtomically("/dev/null", "bytes"));
  EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));

  // A FIFO: its reader gets the bytes; without a reader the save fails at once.
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(WriteFileAtomically(fifo, "nobody reads"));
  std::string received;
  std::thread reader([&] { received = Contents(fifo); });
  // The reader's open blocks until a writer comes; retry until it is there.
  bool written = false;
  for (int i = 0; i < 500 && !written; ++i) {
    written = WriteFileAtomically(fifo, "through the pipe");
    if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  reader.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));

  // A folder (also behind a link) is refused and left alone.
  std::filesystem::create_directories(dir.File("folder"));
  ASSERT_EQ(::symlink("folder", dir.File("to-folder").c_str()), 0);
  for (const char* name : {"folder", "to-folder"}) {
    EXPECT_FALSE(WriteFileAtomically(dir.File(name), "x", &error)) << name;
    EXPECT_EQ(error, kSaveNotAFile);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            3);  // pipe, folder, to-folder: no temporaries left behind
}

TEST(AtomicSave, ClearsOnlyItsOwnStaleTemporaries) {
  TempDir dir;
  const std::string path = dir.Write("settings", "old");
  const std::string stale = dir.Write("settings.tmp-Ab3xY9", "killed mid-save");
  const std::string fresh = dir.Write("settings.tmp-QQQQQQ", "a save just starting");
  const std::string held = dir.Write("settings.tmp-Held00", "a save in progress");
  const std::string others[] = {dir.Write("other.tmp-Ab3xY9", "another file's"),
                                dir.Write("settings.tmp-short", "not our pattern"),
                                dir.Write("settings.tmp-Ab3xY9x", "not our pattern")};
  for (const std::string& p : {stale, held, others[0], others[1], others[2]}) MakeOld(p);
  const int lock = ::open(held.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);

  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(fresh));
  EXPECT_TRUE(std::filesystem::exists(held));
  for (const std::string& p : others) EXPECT_TRUE(std::filesystem::exists(p)) << p;
  ::close(lock);
  EXPECT_EQ(RemoveStaleTemporaries(path), 1);  // the held one, now let go
  EXPECT_EQ(Contents(path), "new");
}

}  // namespace
