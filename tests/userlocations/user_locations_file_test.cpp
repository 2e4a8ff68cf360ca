/*
 * Checks the user-locations file kept beside a map, City.usl next to City.DAB. It covers the exact
 * UTF-16 bytes a save writes, how names and notes are escaped, and which encodings a load accepts.
 * It also checks that a bad file is refused whole, kept under a new name and never saved over.
 * Further tests probe the limits of 50 places, 127-character names and 255-character notes, as
 * well as saves that fail partway, a copy in the user's data folder, and running out of memory.
 * The last test checks the single-line parser directly.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/beside_map_file.h"
#include "userlocations/user_locations_format.h"
#include "platform/virtual_memory.h"
#include "userlocations/user_location_line.h"
#include "userlocations/user_locations_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// The file as the program writes it: UTF-16LE with its mark, CR LF, no final line end.
std::string Utf16Usl(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return Utf16File(text, false);
}

class UserLocationsFileTest : public UserLocationsFixture, public ::testing::Test {};

TEST_F(UserLocationsFileTest, WrittenFileHasTheExactFormAndReadsBack) {
  CMap& m = map();
  // Added places carry id 0. A place without notes is written with no trailing comma.
  ASSERT_TRUE(m.AddUserLocation(u"Home", u"Ring twice", 120, 340));
  ASSERT_TRUE(m.AddUserLocation(u"Office", nullptr, 2000, 15));
  ASSERT_EQ(m.SaveUserLocations(), 1);
  EXPECT_EQ(ReadUsl(),
            Utf16Usl({"<User Locations>", "0,User Locations", "0,120,340,Home,Ring twice",
                      "0,2000,15,Office", "</User Locations>"}));
  // Releasing first means the reload builds a new model from the file alone.
  m.ReleaseUserLocations();
  ASSERT_EQ(m.LoadUserLocations(), 1) << error();
  EXPECT_EQ(Slots(), (Strings{"0,120,340,Home|Ring twice", "0,2000,15,Office"}));
  EXPECT_EQ(ToUtf8(m.userCategory->name), "User Locations");
}

TEST_F(UserLocationsFileTest, TextsWithCommasAndLineBreaksReadBackWhole) {
  // A comma in a name becomes &#0044; because another field follows the name. The notes are the
  // last field and keep their commas, even a leading one, as in A&#0044;&#0044;B,,lead,. CR and LF
  // become &#0013; and &#0010; in both fields. Other markup, including a literal &amp;, is written
  // and read back unchanged.
  struct Case {
    const char* name;
    const char* notes;
    const char* line;  // as written, UTF-8 for the test
  } cases[] = {
      {"Smith, John", nullptr, "0,1,2,Smith&#0044; John"},
      {"Home", "Ring twice, then knock, loudly", "0,1,2,Home,Ring twice, then knock, loudly"},
      {"A,,B", ",lead,", "0,1,2,A&#0044;&#0044;B,,lead,"},
      {"Two\r\nlines", "Gate code 12\r\nThird floor\n",
       "0,1,2,Two&#0013;&#0010;lines,"
       "Gate code 12&#0013;&#0010;Third "
       "floor&#0010;"},
      {"<b>Caf\xC3\xA9</b> & co", "<i>open</i> &amp; late",
       "0,1,2,<b>Caf\xC3\xA9</b> & co,<i>open</i> &amp; late"},
  };
  for (const Case& c : cases) {
    CMap& m = map();
    std::u16string name = FromUtf8(c.name), notes = FromUtf8(c.notes ? c.notes : "");
    ASSERT_TRUE(m.AddUserLocation(name.c_str(), c.notes ? notes.c_str() : nullptr, 1, 2));
    ASSERT_EQ(m.SaveUserLocations(), 1);
    EXPECT_EQ(ReadUsl(),
              Utf16Usl({"<User Locations>", "0,User Locations", c.line, "</User Locations>"}));
    ASSERT_EQ(m.LoadUserLocations(), 1) << error();
    // Slots joins the notes with a bar, so a case without notes expects no bar.
    std::string expected =
        std::string("0,1,2,") + c.name + (c.notes ? "|" : "") + (c.notes ? c.notes : "");
    EXPECT_EQ(Slots(), Strings{expected}) << c.line;
    m.ReleaseUserLocations();
  }
}

TEST_F(UserLocationsFileTest, AnyOfTheThreeEncodingsIsRead) {
  // The header's kind and name, 3 and My Places, are taken as given. The line starting with a
  // semicolon neither fails the load nor adds a place. An x of 65535 is accepted.
  std::string text =
      "<User Locations>\r\n3,My Places\r\n; a comment\r\n7,10,20,Caf\xC3\xA9,"
      "Notes here\r\n8,65535,0,Far\r\n</User Locations>";
  std::string cp1252 = text;
  // The code-page form stores é as the single byte 0xE9 in place of its two UTF-8 bytes.
  cp1252.replace(cp1252.find("\xC3\xA9"), 2, "\xE9");
  for (const std::string& bytes :
       {cp1252, Utf16File(text, false), Utf16File(text, true), "before\r\n" + cp1252}) {
    WriteUsl(bytes);
    ASSERT_EQ(map().LoadUserLocations(), 1) << error();
    EXPECT_EQ(Slots(), (Strings{"7,10,20,Caf\xC3\xA9|Notes here", "8,65535,0,Far"}));
    EXPECT_EQ(map().userCategory->kind, 3);
    EXPECT_EQ(ToUtf8(map().userCategory->name), "My Places");
  }
  // The next save writes the fixed header, whatever was loaded.
  ASSERT_EQ(map().SaveUserLocations(), 1);
  EXPECT_EQ(ReadUsl(),
            Utf16Usl({"<User Locations>", "0,User Locations", "7,10,20,Caf\xC3\xA9,Notes here",
                      "8,65535,0,Far", "</User Locations>"}));
}

TEST_F(UserLocationsFileTest, BadFilesFailWholeWithTheOffendingLine) {
  // Each size is one past a limit: 128 for a name and 256 for notes. The 300-character line shows
  // the message cut to 213 characters.
  std::string longLine = "1,2,3," + std::string(294, 'n');  // 300 characters
  std::string name128 = "1,2,3," + std::string(128, 'n');
  std::string escapedName = "1,2,3," + std::string(120, 'n') +
                            "&#0044;&#0044;&#0044;&#0044;"
                            "&#0044;&#0044;&#0044;&#0044;";  // 128 after unescaping
  std::string notes256 = "1,2,3,Name," + std::string(256, 'x');
  // Refused lines include an id above 100000, a negative id, lines with too few or empty fields, a
  // blank line inside the section, a header without a name, and a file that ends before </User
  // Locations>. In that last case the last line read is the one shown.
  struct Case {
    std::string body;  // the file after "<User Locations>\r\n"
    std::string shownLine;
  } cases[] = {
      {"0,User Locations\r\n100001,1,2,Far\r\n</User Locations>", "100001,1,2,Far"},
      {"0,User Locations\r\n-1,1,2,Neg\r\n</User Locations>", "-1,1,2,Neg"},
      {"0,User Locations\r\n5,10\r\n</User Locations>", "5,10"},
      {"0,User Locations\r\n5,10,\r\n</User Locations>", "5,10,"},
      {"0,User Locations\r\n5,10,20,A\r\n\r\n</User Locations>", ""},
      {"0,User Locations\r\n5,10,20,A\r\n", "5,10,20,A"},  // no end before the file ends
      {"0\r\n5,10,20,A\r\n</User Locations>", "0"},
      {"0,\r\n5,10,20,A\r\n</User Locations>", "0,"},
      {"0," + std::string(128, 'c') + "\r\n</User Locations>", "0," + std::string(128, 'c')},
      {"0,User Locations\r\n" + name128 + "\r\n</User Locations>", name128},
      {"0,User Locations\r\n" + escapedName + "\r\n</User Locations>", escapedName},
      {"0,User Locations\r\n" + notes256 + "\r\n</User Locations>", notes256},
      {"0,User Locations\r\n" + longLine + "\r\n</User Locations>", longLine},
  };
  for (const Case& c : cases) {
    WriteUsl("<User Locations>\r\n" + c.body);
    int before = CategoryCount();
    EXPECT_EQ(map().LoadUserLocations(), 0) << c.body;
    // Every failure quotes the offending line, cut to 213 characters.
    EXPECT_EQ(error(), "User Locations Error - " + c.shownLine.substr(0, 213));
    // A refused file leaves no model, no memory block and no extra category behind.
    EXPECT_EQ(map().userCategory, nullptr);
    EXPECT_FALSE(map().userArena.data());
    EXPECT_EQ(CategoryCount(), before);
  }
  // Without the section start, the message quotes the last line read, not the first.
  WriteUsl("no section here\r\n0,1,2,A\r\n");
  EXPECT_EQ(map().LoadUserLocations(), 0);
  EXPECT_EQ(error(), "User Locations Error - 0,1,2,A");
}

TEST_F(UserLocationsFileTest, ARefusedFileIsMovedAsideAndNeverWrittenOver) {
  // Only the second place line is bad, yet the whole file is refused and moved to City.usl.bad
  // with its bytes unchanged.
  const std::string refused = Utf16Usl({"<User Locations>", "0,User Locations", "1,2,3,Home",
                                        "100001,1,2,Far", "</User Locations>"});
  WriteUsl(refused);
  EXPECT_EQ(map().LoadUserLocations(), 0);
  EXPECT_FALSE(std::filesystem::exists(UslPath()));
  EXPECT_EQ(ToUtf8(map().userFileKeptAs), UslPath() + ".bad");
  EXPECT_EQ(dir().Read("City.usl.bad"), refused);

  // Closing the screen with no places, or adding one, leaves the refused file alone.
  EXPECT_EQ(map().SaveUserLocations(), 0);
  ASSERT_TRUE(map().AddUserLocation(u"Work", nullptr, 5, 6));
  ASSERT_EQ(map().SaveUserLocations(), 1);
  EXPECT_EQ(ReadUsl(),
            Utf16Usl({"<User Locations>", "0,User Locations", "0,5,6,Work", "</User Locations>"}));
  EXPECT_EQ(dir().Read("City.usl.bad"), refused);

  // A second refused file takes the next free name.
  WriteUsl("<User Locations>\r\nno header");
  EXPECT_EQ(map().LoadUserLocations(), 0);
  EXPECT_EQ(ToUtf8(map().userFileKeptAs), UslPath() + ".bad2");
  EXPECT_EQ(dir().Read("City.usl.bad"), refused);
  // A good file read afterwards names nothing kept.
  WriteUsl("<User Locations>\r\n0,User Locations\r\n</User Locations>");
  EXPECT_EQ(map().LoadUserLocations(), 1);
  // After a good load, userFileKeptAs is an empty text.
  EXPECT_EQ(map().userFileKeptAs[0], 0);
}

TEST_F(UserLocationsFileTest, LimitsAtTheEdgeAreAccepted) {
  std::string name127(127, 'n'), notes255(255, 'x');
  // Each value sits exactly at its limit: a 127-character category name, id 100000, a
  // 127-character name and 255-character notes. The all-space line is accepted but leaves its slot
  // without a name, so Slots leaves it out.
  WriteUsl("<User Locations>\r\n0," + std::string(127, 'c') + "\r\n100000,1,2," + name127 + "," +
           notes255 + "\r\n0,1,2,   ,   \r\n</User Locations>");
  ASSERT_EQ(map().LoadUserLocations(), 1) << error();
  EXPECT_EQ(Slots(), Strings{"100000,1,2," + name127 + "|" + notes255});
}

TEST_F(UserLocationsFileTest, NoFileOrAnEmptyFileGivesNoModel) {
  // With no City.usl at all, the load succeeds and creates nothing. An empty file is treated the
  // same way, and only the map's own category remains.
  EXPECT_EQ(map().LoadUserLocations(), 1);
  EXPECT_EQ(map().userCategory, nullptr);
  WriteUsl("");
  EXPECT_EQ(map().LoadUserLocations(), 1);
  EXPECT_EQ(map().userCategory, nullptr);
  EXPECT_EQ(CategoryCount(), 1);
}

TEST_F(UserLocationsFileTest, FiftyLocationsAtMost) {
  std::string body = "<User Locations>\r\n0,User Locations\r\n";
  // 60 place lines are written and no end tag follows. The load still succeeds because reading
  // stops after the 50th place.
  for (int i = 0; i < 60; ++i) body += std::to_string(i) + ",1,2,L" + std::to_string(i) + "\r\n";
  body += "this line is never looked at\r\n";
  WriteUsl(body);
  ASSERT_EQ(map().LoadUserLocations(), 1) << error();
  EXPECT_EQ(map().CountUserLocations(), 50);
  EXPECT_EQ(Slots().back(), "49,1,2,L49");
  // A save and reload keep exactly the same 50 places.
  ASSERT_EQ(map().SaveUserLocations(), 1);
  ASSERT_EQ(map().LoadUserLocations(), 1);
  EXPECT_EQ(map().CountUserLocations(), 50);
}

TEST_F(UserLocationsFileTest, LineWithoutANameUsesUpItsSlotAndIsNotWritten) {
  WriteUsl(
      "<User Locations>\r\n0,User Locations\r\n5,10,20\r\n6,30,40,Named\r\n"
      "</User Locations>");
  ASSERT_EQ(map().LoadUserLocations(), 1) << error();
  // The nameless line still takes the first slot in the model, but a save drops it.
  const Location* first = map().userCategory->firstLocation;
  EXPECT_EQ(first->name, nullptr);
  EXPECT_EQ(ToUtf8(first->next->name), "Named");
  ASSERT_EQ(map().SaveUserLocations(), 1);
  EXPECT_EQ(ReadUsl(), Utf16Usl({"<User Locations>", "0,User Locations", "6,30,40,Named",
                                 "</User Locations>"}));
}

TEST_F(UserLocationsFileTest, SavingWithoutAModelDeletesTheFile) {
  WriteUsl("<User Locations>\r\n0,User Locations\r\n1,2,3,A\r\n</User Locations>");
  ASSERT_EQ(map().LoadUserLocations(), 1);
  // Deleting the only place releases the model, so the save has nothing to write, returns 0 and
  // removes the file.
  ASSERT_EQ(map().DeleteUserLocation(map().userCategory->firstLocation), 1);
  EXPECT_EQ(map().userCategory, nullptr);
  EXPECT_EQ(map().SaveUserLocations(), 0);
  EXPECT_FALSE(std::filesystem::exists(UslPath()));
}

// A disk that fills up while the file is written: the save fails, the old file stays.
TEST_F(UserLocationsFileTest, FailedSaveKeepsTheOldFile) {
  ASSERT_TRUE(map().AddUserLocation(u"Home", nullptr, 1, 2));
  ASSERT_EQ(map().SaveUserLocations(), 1);
  std::string old = ReadUsl();
  map().AddUserLocation(u"Work", u"a long enough note to pass the limit", 3, 4);
  // The save runs in a child process whose file-size limit is only 8 bytes above the old file, so
  // writing the larger new file fails partway. SIGXFSZ is ignored so the write returns an error
  // instead of ending the child. The child's exit status carries the save's result.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {old.size() + 8, old.size() + 8};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(map().SaveUserLocations());
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The old bytes remain, so the failed save did not leave a cut-short file in place.
  EXPECT_EQ(ReadUsl(), old);
}

TEST_F(UserLocationsFileTest, AHugeFileIsRefusedUnread) {
  WriteUsl("");
  // truncate grows the empty file to one byte past the limit without writing data, so the refusal
  // can come only from the size.
  ASSERT_EQ(::truncate(UslPath().c_str(), usl::kMaxFileBytes + 1), 0);  // sparse
  EXPECT_EQ(map().LoadUserLocations(), 0);
  EXPECT_EQ(ToUtf8(map().errorText), "User Locations Error - the file is larger than 1 MiB");
  EXPECT_EQ(map().userCategory, nullptr);
}

TEST_F(UserLocationsFileTest, AFailedSaveSaysWhereAndWhy) {
  // A folder at the file's path cannot be replaced, so the save fails and the message names the
  // path.
  std::filesystem::create_directories(UslPath());  // nothing can replace a folder
  ASSERT_TRUE(map().AddUserLocation(u"Home", nullptr, 1, 2));
  EXPECT_EQ(map().SaveUserLocations(), 0);
  EXPECT_EQ(ToUtf8(map().errorText),
            "Could not save " + UslPath() + ": not a file that can be saved to");
}

// The map's folder is not writable for everybody: the copy in the user's data folder,
// once there, is the one read and written.
TEST_F(UserLocationsFileTest, TheCopyInTheUsersDataFolderComesFirst) {
  // XDG_DATA_HOME points the user's data folder at a temporary one. UserCopyOf gives the path of
  // the copy inside it.
  TempDir data;
  ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  WriteUsl("<User Locations>\r\n0,User Locations\r\n1,2,3,Shipped\r\n</User Locations>");
  const std::string copy = UserCopyOf(UslPath());
  std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
  // The copy is written as plain 8-bit text, which the load accepts.
  std::ofstream(copy) << "<User Locations>\r\n0,User Locations\r\n1,2,3,Mine\r\n</User Locations>";
  ASSERT_EQ(map().LoadUserLocations(), 1);
  EXPECT_EQ(Slots(), Strings{"1,2,3,Mine"});
  ASSERT_TRUE(map().AddUserLocation(u"New", nullptr, 4, 5));
  ASSERT_EQ(map().SaveUserLocations(), 1);
  EXPECT_NE(ReadUsl().find('S'), std::string::npos);  // the shipped file untouched
  std::ifstream in(copy, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The saved copy holds New in UTF-16LE, each character followed by a zero byte.
  EXPECT_NE(bytes.str().find(std::string("N\0e\0w\0", 6)), std::string::npos);
  ::unsetenv("XDG_DATA_HOME");
}

TEST_F(UserLocationsFileTest, MemoryShortageGivesItsOwnTexts) {
  WriteUsl("<User Locations>\r\n0,User Locations\r\n1,2,3,A\r\n</User Locations>");
  // Room for reading the small file, not for the block of the model.
  SetCommitLimit(CommittedBytes() + 2 * PageSize());
  EXPECT_EQ(map().LoadUserLocations(), 0);
  // The load and the add each fail with their own number in the same message.
  EXPECT_EQ(error(), "Database memory allocation failure (4)");
  EXPECT_EQ(map().userCategory, nullptr);
  EXPECT_EQ(map().AddUserLocation(u"B", nullptr, 1, 1), nullptr);
  EXPECT_EQ(error(), "Database memory allocation failure (6)");
  // A limit of 0 lets allocation succeed again, as the add below shows.
  SetCommitLimit(0);
  // The file was never read: a place added now is not saved over it.
  const std::string unread = ReadUsl();
  ASSERT_NE(map().AddUserLocation(u"B", nullptr, 1, 1), nullptr);
  // The failed load never read the file, so the save refuses to replace contents it never saw.
  EXPECT_EQ(map().SaveUserLocations(), 0);
  EXPECT_EQ(error(), "Could not save " + UslPath() +
                         ": the file there could not be read, so it is left as it is");
  EXPECT_EQ(ReadUsl(), unread);
  // A later load succeeds and finds A, the place the unread file held.
  EXPECT_EQ(map().LoadUserLocations(), 1);
  EXPECT_EQ(Slots(), Strings{"1,2,3,A"});
}

TEST(UserLocationLineTest, FieldsAreSplitLikeTheDatabaseFields) {
  // An empty name or notes field gives a null pointer, and a missing x or y reads as 0. A
  // non-numeric id reads as 0. Spaces around numbers are skipped but kept in the name. Coordinates
  // keep 16 bits, so 70000 becomes 70000 & 0xFFFF and -1 becomes 0xFFFF. A line needs at least id
  // and x, and an id above 100000 fails.
  struct Case {
    std::u16string line;
    bool ok;
    int32_t id;
    int x, y;
    const char16_t* name;
    const char16_t* notes;
  } cases[] = {
      {u"5,10,20", true, 5, 10, 20, nullptr, nullptr},
      {u"5,10,20,", true, 5, 10, 20, nullptr, nullptr},
      {u"5,10,20,,", true, 5, 10, 20, nullptr, nullptr},
      {u"5,10,20,,Only notes", true, 5, 10, 20, nullptr, u"Only notes"},
      {u"5,,,A", true, 5, 0, 0, u"A", nullptr},
      {u" 7 , 8 , 9 ,  B ", true, 7, 8, 9, u"  B ", nullptr},
      {u"0,70000,-1,Wrap", true, 0, 70000 & 0xFFFF, 0xFFFF, u"Wrap", nullptr},
      {u"x,1,2,Zero id", true, 0, 1, 2, u"Zero id", nullptr},
      {u"", false, 0, 0, 0, nullptr, nullptr},
      {u"5", false, 0, 0, 0, nullptr, nullptr},
      {u"100001,1,2", false, 0, 0, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // The parser takes a writable buffer, so each line is copied first.
    std::u16string buffer = c.line;
    UserLocationLine parsed;
    ASSERT_EQ(ParseUserLocationLine(buffer.data(), &parsed), c.ok) << ToUtf8(c.line);
    if (!c.ok) continue;
    EXPECT_EQ(parsed.id, c.id);
    // PackPosition builds the packed value expected from x and y.
    EXPECT_EQ(parsed.position, PackPosition(c.x, c.y)) << ToUtf8(c.line);
    EXPECT_EQ(View(parsed.name), View(c.name)) << ToUtf8(c.line);
    EXPECT_EQ(View(parsed.notes), View(c.notes)) << ToUtf8(c.line);
  }
}

}  // namespace
