/*
 * Tests FileSettingsStore, which keeps registry-style values in a settings.conf file inside a
 * config folder, and ConfigFolder, which picks that folder from the environment. Each fixture test
 * works in its own temporary folder, with the store placed on config/mivo below it. The tests
 * check folder and file creation, reading back through a second store, failure reporting, and
 * recovery from junk and interrupted writes. They also cover nested batches and whether a read
 * notices every change made to the file since the last parse.
 */
#include "platform/file_settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/config_dir.h"
#include "platform/registry_value.h"
#include "support/temp_dir.h"

namespace {

// Packs n into 4 little-endian bytes, the form a dword value's bytes are compared in; 512 gives 00
// 02 00 00.
SettingValue Dword(uint32_t n) {
  SettingValue v{kSettingTypeDword, std::string(4, '\0')};
  for (int k = 0; k < 4; ++k) v.bytes[k] = static_cast<char>((n >> (8 * k)) & 0xFF);
  return v;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FileSettingsStoreTest : public ::testing::Test {
 protected:
  std::string Folder() const { return dir_.File("config/mivo"); }
  std::string FilePath() const { return Folder() + "/settings.conf"; }
  TempDir dir_;
  // Declared after dir_ because members are built in declaration order and this one needs dir_ for
  // its path.
  FileSettingsStore store_{dir_.File("config/mivo")};
};

TEST_F(FileSettingsStoreTest, FirstReadCreatesTheFileWithTheKey) {
  // Type 99 and "untouched" are sentinels: a failed read must leave the output exactly as it was
  // given.
  SettingValue out{99, "untouched"};
  EXPECT_FALSE(store_.Read(kRegistryKey, u"No Sound Option", &out));
  EXPECT_EQ(out.type, 99u);
  // Even a read that finds nothing leaves the file on disk, holding the application's key section.
  std::string text = ReadAll(FilePath());
  EXPECT_NE(text.find("[Software\\Quorvel\\Mivo 2]\n"), std::string::npos) << text;
  // The created folder grants no permissions to other users.
  EXPECT_EQ(std::filesystem::status(Folder()).permissions() & std::filesystem::perms::others_all,
            std::filesystem::perms::none);
}

TEST_F(FileSettingsStoreTest, WritesAreReadBackAcrossStoreObjects) {
  ASSERT_TRUE(store_.Write(kRegistryKey, u"Metro View X", Dword(512)));
  ASSERT_TRUE(store_.Write(kRegistryKey, u"Metro View X", Dword(640)));
  ASSERT_TRUE(store_.Write(kRegistryKey, u"Metro View Y", Dword(7)));
  // A second store on the same folder can only see what reached the disk, so this checks the file
  // and not state kept inside store_.
  FileSettingsStore other(Folder());
  SettingValue out;
  ASSERT_TRUE(other.Read(kRegistryKey, u"Metro View X", &out));
  EXPECT_EQ(out.bytes, Dword(640).bytes);
  ASSERT_TRUE(other.Read(kRegistryKey, u"Metro View Y", &out));
  EXPECT_EQ(out.bytes, Dword(7).bytes);
  // The file is meant to be replaced through a temporary; none may remain beside it afterwards.
  EXPECT_FALSE(std::filesystem::exists(FilePath() + ".tmp"));
}

TEST_F(FileSettingsStoreTest, KeyThatCannotBeCreatedFailsEveryAccess) {
  dir_.Write("plain-file", "x");
  // The parent of the folder is a regular file, so the folder cannot be created and each access
  // fails with ENOTDIR.
  FileSettingsStore blocked(dir_.File("plain-file/mivo"));
  SettingValue out;
  EXPECT_FALSE(blocked.Read(kRegistryKey, u"a", &out));
  EXPECT_FALSE(blocked.Write(kRegistryKey, u"a", Dword(1)));
  // The failure is kept for whoever tells the user, once.
  EXPECT_EQ(blocked.TakeWriteFailure(), "Could not save " + dir_.File("plain-file/mivo") +
                                            "/settings.conf: " + std::strerror(ENOTDIR));
  // Taking the message clears it, so a second call returns an empty string.
  EXPECT_EQ(blocked.TakeWriteFailure(), "");
}

// A settings file far beyond what the program writes is neither read nor replaced.
TEST_F(FileSettingsStoreTest, HugeFileIsRefusedUnread) {
  std::filesystem::create_directories(Folder());
  dir_.Write("config/mivo/settings.conf", "");
  // truncate makes the file one byte over the limit without writing any data; both read and write
  // must then fail with EFBIG rather than load the file.
  ASSERT_EQ(::truncate(FilePath().c_str(), kMaxSettingsFileBytes + 1), 0);  // sparse
  SettingValue out;
  EXPECT_FALSE(store_.Read(kRegistryKey, u"a", &out));
  EXPECT_FALSE(store_.Write(kRegistryKey, u"a", Dword(1)));
  EXPECT_EQ(store_.TakeWriteFailure(),
            "Could not save " + FilePath() + ": " + std::strerror(EFBIG));
  // The size is unchanged, which shows that the refused file was not replaced.
  EXPECT_EQ(std::filesystem::file_size(FilePath()), kMaxSettingsFileBytes + 1);
}

TEST_F(FileSettingsStoreTest, GarbageFileReadsAsMissingAndIsRepairedByAWrite) {
  std::filesystem::create_directories(Folder());
  std::string garbage;
  // A fixed 4096-byte sequence that is binary junk rather than settings text.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) % 256);
  dir_.Write("config/mivo/settings.conf", garbage);
  SettingValue out;
  EXPECT_FALSE(store_.Read(kRegistryKey, u"No Sound Option", &out));
  // The write succeeds over the junk, and the value it wrote reads back afterwards.
  ASSERT_TRUE(store_.Write(kRegistryKey, u"No Sound Option", Dword(1)));
  ASSERT_TRUE(store_.Read(kRegistryKey, u"No Sound Option", &out));
  EXPECT_EQ(out.bytes, Dword(1).bytes);
}

TEST_F(FileSettingsStoreTest, EmptyFileHoldsNoValues) {
  dir_.Write("config/mivo/settings.conf", "");
  SettingValue out;
  // An empty file holds no values; the write after it adds the key and the value.
  EXPECT_FALSE(store_.Read(kRegistryKey, u"a", &out));
  ASSERT_TRUE(store_.Write(kRegistryKey, u"a", Dword(2)));
  EXPECT_TRUE(store_.Read(kRegistryKey, u"a", &out));
}

// A crash after the temporary file was written, before the rename, leaves that file
// beside the settings; the old values stay readable and later writes still work.
TEST_F(FileSettingsStoreTest, InterruptedWriteLeavesTheOldValues) {
  ASSERT_TRUE(store_.Write(kRegistryKey, u"a", Dword(1)));
  std::string old = ReadAll(FilePath());
  // The name has the form of a leftover temporary and holds half the old text; it must not be
  // taken for the settings file, nor stop later writes.
  dir_.Write("config/mivo/settings.conf.tmp-Xy12ab", old.substr(0, old.size() / 2));
  SettingValue out;
  ASSERT_TRUE(store_.Read(kRegistryKey, u"a", &out));
  EXPECT_EQ(out.bytes, Dword(1).bytes);
  ASSERT_TRUE(store_.Write(kRegistryKey, u"a", Dword(2)));
  ASSERT_TRUE(store_.Read(kRegistryKey, u"a", &out));
  EXPECT_EQ(out.bytes, Dword(2).bytes);
}

// A full disk in the middle of writing: the write fails and the file is the old one.
TEST_F(FileSettingsStoreTest, FullDiskLeavesTheOldFile) {
  ASSERT_TRUE(store_.Write(kRegistryKey, u"a", Dword(1)));
  std::string old = ReadAll(FilePath());
  // Forked so that the lowered file-size limit and the ignored SIGXFSZ apply only to the child,
  // never to the test process.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The file size limit stands in for a full disk: writes past it fail with EFBIG.
    ::signal(SIGXFSZ, SIG_IGN);
    // Only 10 bytes above the old size: the longer value names push the rewritten file past it, so
    // both the direct write and the batch's end must fail.
    struct rlimit limit = {old.size() + 10, old.size() + 10};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    FileSettingsStore store(Folder());
    bool written = store.Write(kRegistryKey, u"a much longer value name than before", Dword(2));
    store.BeginBatch();
    store.Write(kRegistryKey, u"another much longer value name than before", Dword(2));
    // The child exits with 1 if either the write or the batch claimed success; the parent expects
    // 0.
    written = store.EndBatch() || written;
    ::_exit(written ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed";
  // The file must still hold its old bytes, and the folder must hold nothing else, so a partly
  // written temporary has to be removed on failure.
  EXPECT_EQ(ReadAll(FilePath()), old);
  for (const auto& entry : std::filesystem::directory_iterator(Folder()))
    EXPECT_EQ(entry.path().filename(), "settings.conf") << "temporary file left behind";
}

TEST_F(FileSettingsStoreTest, BatchWritesTheFileOnceAtItsEnd) {
  ASSERT_TRUE(store_.Write(kRegistryKey, u"a", Dword(1)));
  std::string old = ReadAll(FilePath());
  store_.BeginBatch();
  // Batches nest: two begins need two ends before anything is written to the file.
  store_.BeginBatch();
  ASSERT_TRUE(store_.Write(kRegistryKey, u"a", Dword(2)));
  ASSERT_TRUE(store_.Write(kRegistryKey, u"b", Dword(3)));
  SettingValue out;
  // Inside the batch, a read already sees the pending value that has not yet reached the file.
  ASSERT_TRUE(store_.Read(kRegistryKey, u"a", &out));
  EXPECT_EQ(out.bytes, Dword(2).bytes);
  EXPECT_TRUE(store_.EndBatch());
  EXPECT_EQ(ReadAll(FilePath()), old);  // the inner end writes nothing yet
  // The outer end writes both values; a fresh store on the same folder then finds b.
  EXPECT_TRUE(store_.EndBatch());
  FileSettingsStore other(Folder());
  ASSERT_TRUE(other.Read(kRegistryKey, u"b", &out));
  EXPECT_EQ(out.bytes, Dword(3).bytes);

  // A batch that cannot open the key stores nothing and reports no write.
  dir_.Write("plain-file", "x");
  FileSettingsStore blocked(dir_.File("plain-file/mivo"));
  blocked.BeginBatch();
  EXPECT_FALSE(blocked.Write(kRegistryKey, u"a", Dword(1)));
  EXPECT_FALSE(blocked.Read(kRegistryKey, u"a", &out));
  EXPECT_TRUE(blocked.EndBatch());
}

// A read may use the file as it last parsed it, but never once the file has changed:
// rewritten in place, replaced, removed, or written by this or another store.
TEST_F(FileSettingsStoreTest, ReadSeesEveryChangeToTheFile) {
  ASSERT_TRUE(store_.Write(kRegistryKey, u"a", Dword(1)));
  const std::string one = ReadAll(FilePath());
  // Finds the value's text so that valued() can swap in another number while keeping every other
  // byte of the file.
  const size_t at = one.find("dword 1");
  ASSERT_NE(at, std::string::npos) << one;
  const auto valued = [&](const char* number) {
    return one.substr(0, at) + "dword " + number + one.substr(at + 7);
  };
  // Returns the file's current modification time, used to set a changed file's time relative to
  // the old one.
  const auto time = [&] { return std::filesystem::last_write_time(FilePath()); };
  struct Case {
    const char* change;
    std::function<void()> make;
    uint32_t expected;  // 0: no value
  } cases[] = {
      {"in place, another size", [&] { dir_.Write("config/mivo/settings.conf", valued("22")); }, 22},
      {"in place, same size, later time",
       [&] {
         const auto before = time();
         dir_.Write("config/mivo/settings.conf", valued("33"));
         // Moves the time one second forward, so the change shows in the modification time.
         std::filesystem::last_write_time(FilePath(), before + std::chrono::seconds(1));
       },
       33},
      {"replaced, same size and time",
       [&] {
         const auto before = time();
         dir_.Write("config/mivo/other", valued("44"));
         std::filesystem::last_write_time(dir_.File("config/mivo/other"), before);
         // Renaming another file over the settings puts a different file in its place, with its
         // time set to match the old one.
         std::filesystem::rename(dir_.File("config/mivo/other"), FilePath());
       },
       44},
      {"written by this store", [&] { ASSERT_TRUE(store_.Write(kRegistryKey, u"a", Dword(55))); }, 55},
      {"written by another store",
       [&] { ASSERT_TRUE(FileSettingsStore(Folder()).Write(kRegistryKey, u"a", Dword(66))); }, 66},
      {"written in a batch",
       [&] {
         store_.BeginBatch();
         ASSERT_TRUE(store_.Write(kRegistryKey, u"a", Dword(77)));
         ASSERT_TRUE(store_.EndBatch());
       },
       77},
      {"removed", [&] { std::filesystem::remove(FilePath()); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Each case starts from value 1, read twice so that the second read comes from the kept parse;
    // the change must then show on the next read.
    ASSERT_TRUE(store_.Write(kRegistryKey, u"a", Dword(1)));
    SettingValue out;
    ASSERT_TRUE(store_.Read(kRegistryKey, u"a", &out));  // parsed and kept
    ASSERT_TRUE(store_.Read(kRegistryKey, u"a", &out));  // from what was kept
    c.make();
    const bool found = store_.Read(kRegistryKey, u"a", &out);
    // An expected value of 0 means the read must fail, as it does after the file is removed.
    EXPECT_EQ(found, c.expected != 0);
    if (found) {
      EXPECT_EQ(out.bytes, Dword(c.expected).bytes);
    }
  }
}

TEST_F(FileSettingsStoreTest, ConfigFolderComesFromTheEnvironment) {
  // Saves the variable so it can be restored, because setenv changes the environment of the whole
  // test process.
  std::string saved = std::getenv("MIVO_CONFIG_DIR") ? std::getenv("MIVO_CONFIG_DIR") : "";
  ::setenv("MIVO_CONFIG_DIR", (dir_.path() + "/env/").c_str(), 1);
  FileSettingsStore fromEnvironment;
  // The trailing slash of the variable is dropped before settings.conf is appended.
  EXPECT_EQ(fromEnvironment.FilePath(), dir_.path() + "/env/settings.conf");
  ASSERT_TRUE(fromEnvironment.Write(kRegistryKey, u"a", Dword(1)));
  EXPECT_TRUE(std::filesystem::exists(dir_.path() + "/env/settings.conf"));
  // Unsets the variable if it was empty or absent before, rather than leaving the test's folder in
  // it.
  if (saved.empty())
    ::unsetenv("MIVO_CONFIG_DIR");
  else
    ::setenv("MIVO_CONFIG_DIR", saved.c_str(), 1);
}

TEST(ConfigFolderTest, EnvironmentDecidesInOrder) {
  // Per row: MIVO_CONFIG_DIR is used as it is; otherwise XDG_CONFIG_HOME with "/mivo"; otherwise
  // HOME with "/.config/mivo"; otherwise an empty string. An empty MIVO_CONFIG_DIR and a relative
  // XDG_CONFIG_HOME are passed over, and trailing slashes are dropped.
  struct Case {
    const char* mivo;
    const char* xdg;
    const char* home;
    std::string folder;
  } cases[] = {
      {"/t/cfg/", "/x", "/h", "/t/cfg"},
      {nullptr, "/x/", "/h", "/x/mivo"},
      {"", "relative/ignored", "/h", "/h/.config/mivo"},
      {nullptr, nullptr, "/h/", "/h/.config/mivo"},
      {nullptr, nullptr, nullptr, ""},
  };
  const char* names[] = {"MIVO_CONFIG_DIR", "XDG_CONFIG_HOME", "HOME"};
  std::string saved[3];
  bool had[3];
  // Records which variables existed, so that those which were unset are unset again afterwards
  // rather than set to "".
  for (int i = 0; i < 3; ++i) {
    const char* value = std::getenv(names[i]);
    had[i] = value != nullptr;
    if (value) saved[i] = value;
  }
  for (const Case& c : cases) {
    const char* values[] = {c.mivo, c.xdg, c.home};
    for (int i = 0; i < 3; ++i) {
      // A null entry means the variable must be absent, not empty.
      if (values[i])
        ::setenv(names[i], values[i], 1);
      else
        ::unsetenv(names[i]);
    }
    EXPECT_EQ(ConfigFolder(), c.folder);
  }
  for (int i = 0; i < 3; ++i) {
    if (had[i])
      ::setenv(names[i], saved[i].c_str(), 1);
    else
      ::unsetenv(names[i]);
  }
}

}  // namespace
