// The cache file beside the map: its name, its bytes, and reading it back, also when
// it was cut short or written by hand.
#include "liveinfo/live_info_cache.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "liveinfo/live_info_texts.h"
#include "platform/beside_map_file.h"
#include "platform/wide_text.h"
#include "support/temp_dir.h"

namespace {

// Reads the whole file as raw bytes.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(LiveInfoCache, LivesBesideTheMapUnderTheMapsName) {
  EXPECT_EQ(LiveInfoCachePath(u"/maps/", u"Metro"), "/maps/Metro Live Info.htm");
  // Separators in the map's name become underscores, so a name like ../../etc/x stays in the maps
  // folder.
  EXPECT_EQ(LiveInfoCachePath(u"/maps/", u"../../etc/x"), "/maps/.._.._etc_x Live Info.htm");
  EXPECT_EQ(LiveInfoCachePath(u"/maps/", u"a\\b"), "/maps/a_b Live Info.htm");
}

TEST(LiveInfoCache, WritesTheMarkThePageAndOneZero) {
  TempDir dir;
  const std::string path = dir.File("Metro Live Info.htm");
  ASSERT_TRUE(SaveLiveInfoCache(path, u"<p>A\u20AC</p>"));
  // UTF-16LE: the FF FE mark, two bytes per character with the low byte first (the euro sign
  // U+20AC as AC 20), then one zero character: 2 + 18 + 2 = 22 bytes.
  EXPECT_EQ(Bytes(path), std::string("\xFF\xFE<\0p\0>\0A\0\xAC\x20<\0/\0p\0>\0\0\0", 22));
  std::u16string page;
  ASSERT_TRUE(LoadLiveInfoCache(path, &page));
  EXPECT_EQ(page, u"<p>A\u20AC</p>");
  // Replaced whole by the next page, never appended to.
  ASSERT_TRUE(SaveLiveInfoCache(path, u"b"));
  ASSERT_TRUE(LoadLiveInfoCache(path, &page));
  EXPECT_EQ(page, u"b");
}

TEST(LiveInfoCache, TheUsersCopyComesFirstAndAFailedSaveSaysWhy) {
  TempDir dir;
  ::setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
  std::filesystem::create_directories(dir.File("maps"));
  const std::string path = dir.File("maps/Metro Live Info.htm");
  ASSERT_TRUE(SaveLiveInfoCache(path, u"beside"));  // a writable maps folder
  const std::string copy = UserCopyOf(path);
  // Saving beside the map does not create the user's copy.
  EXPECT_FALSE(std::filesystem::exists(copy));
  std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
  ASSERT_TRUE(SaveLiveInfoCache(copy, u"mine"));
  std::u16string page;
  // Once the user's copy exists, loading the map's path reads the copy, and saving to that path
  // writes the copy.
  ASSERT_TRUE(LoadLiveInfoCache(path, &page));
  EXPECT_EQ(page, u"mine");
  ASSERT_TRUE(SaveLiveInfoCache(path, u"newer"));
  ASSERT_TRUE(LoadLiveInfoCache(copy, &page));
  EXPECT_EQ(page, u"newer");
  std::filesystem::remove(copy);
  ::unsetenv("XDG_DATA_HOME");

  std::filesystem::create_directories(dir.File("folder.htm"));
  std::string error;
  // A folder with the file's name cannot be saved to; the error gives the path and the reason.
  EXPECT_FALSE(SaveLiveInfoCache(dir.File("folder.htm"), u"x", &error));
  EXPECT_EQ(error, "Could not save " + dir.File("folder.htm") + ": not a file that can be saved to");
}

TEST(LiveInfoCache, ReadsWhatThereIsAndNothingElse) {
  TempDir dir;
  std::u16string page = u"kept";
  // A failed load leaves page as it was, whether the file is missing, empty, or larger than
  // kMaxCacheFileBytes.
  EXPECT_FALSE(LoadLiveInfoCache(dir.File("none.htm"), &page));
  EXPECT_FALSE(LoadLiveInfoCache(dir.Write("empty.htm", ""), &page));
  const std::string huge = dir.Write("huge.htm", "");
  // truncate gives the file that size without writing its bytes.
  ASSERT_EQ(::truncate(huge.c_str(), live::kMaxCacheFileBytes + 1), 0);  // sparse
  EXPECT_FALSE(LoadLiveInfoCache(huge, &page));
  EXPECT_EQ(page, u"kept");
  struct Case {
    std::string bytes;
    std::u16string page;
  } cases[] = {
      {std::string("a\0b\0", 4), u"ab"},                       // no mark
      {std::string("\xFF\xFE" "a\0\0\0b\0", 8), u"a"},         // ends at the zero
      {std::string("\xFF\xFE" "a\0b", 5), u"a"},               // odd last byte dropped
      {std::string("\xFF\xFE", 2), u""},
  };
  // Bytes without the mark are still read as UTF-16LE. A zero character ends the page, an odd last
  // byte is dropped, and the mark alone loads as an empty page.
  for (const Case& c : cases) {
    ASSERT_TRUE(LoadLiveInfoCache(dir.Write("c.htm", c.bytes), &page));
    EXPECT_EQ(page, c.page);
  }
}

}  // namespace
