/*
 * Tests the map catalogue's folder scan. ScanForMaps walks a root folder in a TempDir, reads the
 * name of each .DAB database it finds, and fills a MapCatalogue from a given start index up to a
 * limit, returning the new count. The fixture writes small databases with Add, scans them, and
 * turns each entry into "name relative-path" so that order and content can be compared as strings.
 * Other tests cover FindMapByName, the count limit, appending, path length, unreadable names, long
 * names, symlinks and missing roots.
 */
#include "database/map_catalogue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/map_fixture.h"

namespace {

// A database that only needs its name to be found.
std::string NamedMap(std::string_view name) {
  return DabText(
      {"<Mivo Version>", "420", "<Name>", std::string(name) + ",x,y", "<Images>", "m.kzm"});
}

class MapCatalogueTest : public ::testing::Test {
 protected:
  void Add(const std::string& relativePath, std::string_view name) {
    // TempDir::Write creates the folders named in the relative path, as the nested cases like
    // "sub1/deep/y.DAB" need.
    dir_.Write(relativePath, NamedMap(name));
  }
  // "name path-below-the-root" per map, in catalogue order.
  std::vector<std::string> Scan(int max = kMaxMaps) {
    // The root ends in a slash, so each relative path starts one character after dir_.path(),
    // which is why the cut below uses size() + 1.
    std::u16string root = FromUtf8(dir_.path() + "/");
    // Each call starts at index 0, so a second Scan overwrites earlier entries instead of
    // appending.
    count_ = ScanForMaps(root.c_str(), catalogue_, 0, max);
    std::vector<std::string> out;
    for (int i = 0; i < count_; ++i)
      out.push_back(ToUtf8(catalogue_[i]->mapName) + " " +
                    ToUtf8(catalogue_[i]->databasePath).substr(dir_.path().size() + 1));
    // The catalogue's own count must agree with what the scan returned.
    EXPECT_EQ(CountMaps(catalogue_), count_);
    return out;
  }

  TempDir dir_;
  MapCatalogue catalogue_;
  int count_ = 0;
};

TEST_F(MapCatalogueTest, FilesOfAFolderFirstThenSubfoldersDepthFirstInNameOrder) {
  Add("b.DAB", "B");
  Add("A.DAB", "A");
  Add("c.dab", "C");  // lower case extension; byte order puts it after "b"
  Add("sub2/x.Dab", "X");
  Add("sub1/z.DAB", "Z");
  Add("sub1/deep/y.DAB", "Y");
  // Only names ending in a .DAB extension, in any case, are taken: a .txt, a .DABX and a file
  // called just "DAB" are all skipped.
  Add("sub1/deep/notes.txt", "N");
  Add("sub1/deep/y.DABX", "N");
  Add("sub1/DAB", "N");
  // 'A' sorts before 'b' and 'c' in byte order, and sub1's own file z comes before anything in
  // sub1/deep.
  EXPECT_EQ(Scan(), (std::vector<std::string>{"A A.DAB", "B b.DAB", "C c.dab", "Z sub1/z.DAB",
                                              "Y sub1/deep/y.DAB", "X sub2/x.Dab"}));
  // The folder stored for an entry is its file's folder with a trailing slash.
  EXPECT_EQ(ToUtf8(catalogue_[3]->mapFolder), dir_.path() + "/sub1/");
}

TEST_F(MapCatalogueTest, DuplicateNamesAreListedAndTheFirstIsFound) {
  Add("one/m.DAB", "Metro");
  Add("two/m.DAB", "Metro");
  Add("two/t.DAB", "Tram");
  ASSERT_EQ(Scan().size(), 3u);
  // The first of the two "Metro" entries wins; the match is case-sensitive and an empty name finds
  // nothing.
  EXPECT_EQ(FindMapByName(catalogue_, u"Metro"), catalogue_[0].get());
  EXPECT_EQ(FindMapByName(catalogue_, u"Tram"), catalogue_[2].get());
  EXPECT_EQ(FindMapByName(catalogue_, u"metro"), nullptr);
  EXPECT_EQ(FindMapByName(catalogue_, u""), nullptr);
}

TEST_F(MapCatalogueTest, AtMost200MapsAndTheSearchStopsThere) {
  for (int i = 0; i < 201; ++i) {
    char name[16];
    // Zero-padded names make byte order match numeric order, so the 200 kept are m000 to m199 and
    // m200 is dropped.
    std::snprintf(name, sizeof(name), "m%03d.DAB", i);
    Add(name, "Map " + std::to_string(i));
  }
  std::vector<std::string> maps = Scan();
  ASSERT_EQ(maps.size(), 200u);
  EXPECT_EQ(maps.back(), "Map 199 m199.DAB");
  // Appending to a full catalogue, or with a smaller limit, adds nothing more.
  std::u16string root = FromUtf8(dir_.path() + "/");
  // Starting at 200 adds nothing, so the returned count stays 200.
  EXPECT_EQ(ScanForMaps(root.c_str(), catalogue_, 200, kMaxMaps), 200);
  MapCatalogue small;
  // In a fresh catalogue, a limit of 3 stops after three maps.
  EXPECT_EQ(ScanForMaps(root.c_str(), small, 0, 3), 3);
  EXPECT_EQ(CountMaps(small), 3);
}

TEST_F(MapCatalogueTest, ScanAppendsAfterTheMapsAlreadyHeld) {
  Add("first/a.DAB", "A");
  Add("second/b.DAB", "B");
  // One root has no trailing slash and one has it; both are accepted, and the second scan
  // continues at count, so B lands at index 1.
  std::u16string first = FromUtf8(dir_.File("first")), second = FromUtf8(dir_.File("second/"));
  int count = ScanForMaps(first.c_str(), catalogue_, 0, kMaxMaps);
  count = ScanForMaps(second.c_str(), catalogue_, count, kMaxMaps);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(ToUtf8(catalogue_[1]->mapName), "B");
}

TEST_F(MapCatalogueTest, DeepFoldersAreSearchedWithinThePathLimit) {
  std::string deep;
  // Ten levels add about 70 characters below the root, still within the limit.
  for (int level = 0; level < 10; ++level) deep += "level" + std::to_string(level) + "/";
  Add(deep + "deep.DAB", "Deep");
  // A path beyond 259 characters is left alone.
  std::string tooLong = std::string(120, 'a') + "/" + std::string(120, 'b') + "/";
  Add(tooLong + "far.DAB", "Far");
  EXPECT_EQ(Scan(), std::vector<std::string>{"Deep " + deep + "deep.DAB"});
}

TEST_F(MapCatalogueTest, OnlyMapsWhoseNameCanBeReadAreListed) {
  std::string padding = "; " + std::string(4100, 'p') + "\r\n";
  // A comment line of over 4100 bytes pushes <Name> far from the start; the scan does not list
  // this file, although the section exists.
  dir_.Write("a_late_name.DAB", "<Mivo Version>\r\n420\r\n" + padding + "<Name>\r\nLate,x,y\r\n");
  dir_.Write("b_no_version.DAB", DabText({"<Name>", "NoVersion,x,y"}));
  dir_.Write("c_no_name_section.DAB", DabText({"<Mivo Version>", "420"}));
  dir_.Write("d_empty_name_line.DAB", DabText({"<Mivo Version>", "420", "<Name>", ""}));
  dir_.Write("e_name_at_the_end.DAB", "<Mivo Version>\r\n420\r\n<Name>");
  dir_.Write("f_leading_comma.DAB", DabText({"<Mivo Version>", "420", "<Name>", ",x,y"}));
  dir_.Write("g_empty_file.DAB", "");
  dir_.Write("h_utf16.DAB", Utf16File("<Mivo Version>\r\n420\r\n<Name>\r\nWide\u00e9,x\r\n", true));
  dir_.Write("i_only_name.DAB", DabText({"<Mivo Version>", "420", "<Name>", "Metro"}));
  std::filesystem::create_directories(dir_.File("j_folder.DAB"));
  dir_.Write("j_folder.DAB/inside.DAB", NamedMap("Inside"));
  // Only three are listed: the UTF-16 file with its accented name, a name line with no commas, and
  // a .DAB file inside a folder whose own name ends in .DAB; that folder is searched, not read as
  // a database.
  EXPECT_EQ(Scan(), (std::vector<std::string>{"Wide\u00e9 h_utf16.DAB", "Metro i_only_name.DAB",
                                              "Inside j_folder.DAB/inside.DAB"}));

  // Opening the rejected files with CMap shows the reason for each; the late-name file reports no
  // <Name> section although one is written.
  CMap late(FromUtf8(dir_.File("a_late_name.DAB")).c_str());
  EXPECT_EQ(ToUtf8(late.errorText), "Failed to find <Name> section");
  CMap noVersion(FromUtf8(dir_.File("b_no_version.DAB")).c_str());
  EXPECT_EQ(ToUtf8(noVersion.errorText), "Failed to find <Mivo Version> section");
  CMap emptyLine(FromUtf8(dir_.File("d_empty_name_line.DAB")).c_str());
  EXPECT_EQ(ToUtf8(emptyLine.errorText), "Failed to find Map Name");
  CMap atEnd(FromUtf8(dir_.File("e_name_at_the_end.DAB")).c_str());
  EXPECT_EQ(ToUtf8(atEnd.errorText), "Failed to find Map Name");
  CMap empty(FromUtf8(dir_.File("g_empty_file.DAB")).c_str());
  EXPECT_EQ(ToUtf8(empty.errorText), "Failed to open the database");
}

TEST_F(MapCatalogueTest, LongNamesAreCutToTheirField) {
  Add("long.DAB", std::string(300, 'n'));
  ASSERT_EQ(Scan().size(), 1u);
  // The 300-character name is cut to 259 characters.
  EXPECT_EQ(TextLength(catalogue_[0]->mapName), 259u);
}

TEST_F(MapCatalogueTest, LinkedFoldersAreSearchedOnce) {
  Add("maps/a.DAB", "A");
  std::filesystem::create_directory_symlink(dir_.File("maps"), dir_.File("maps/loop"));
  std::filesystem::create_directory_symlink(dir_.File("maps"), dir_.File("again"));
  std::filesystem::create_symlink(dir_.File("nowhere"), dir_.File("maps/dangling.DAB"));
  ASSERT_EQ(::mkfifo(dir_.File("maps/pipe.DAB").c_str(), 0600), 0);  // would block a read
  // Through "again" the scan reaches maps first, since 'a' sorts before 'm'; maps itself, the loop
  // back into it, the dangling link and the pipe then add nothing.
  EXPECT_EQ(Scan(), std::vector<std::string>{"A again/a.DAB"});
}

TEST_F(MapCatalogueTest, MissingFolderGivesNothing) {
  std::u16string missing = FromUtf8(dir_.File("none/"));
  EXPECT_EQ(ScanForMaps(missing.c_str(), catalogue_, 0, kMaxMaps), 0);
  // A missing folder and an empty root both give a count of 0.
  EXPECT_EQ(ScanForMaps(u"", catalogue_, 0, kMaxMaps), 0);
}

}  // namespace
