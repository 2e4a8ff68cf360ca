/*
 * Tests the platform file helpers and page-sized memory blocks. It covers atomic replacement of a
 * file and its sizes and deletion, reads with a byte limit and a size cap, and the refusal of a
 * FIFO. It also checks that CommittedMemory rounds sizes up to whole pages and shrinks in place
 * without moving.
 */
#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/virtual_memory.h"
#include "support/temp_dir.h"

namespace {

// Reads the bytes in binary mode, so they can be compared exactly with what was written.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FileIo, AtomicWriteReplacesAndLeavesNoTemporaries) {
  TempDir dir;
  std::string path = dir.File("settings");
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  ASSERT_TRUE(WriteFileAtomically(path, "new contents"));
  EXPECT_EQ(Contents(path), "new contents");
  // "new contents" is 12 bytes, so the size is that of the second write and not the first's 3.
  EXPECT_EQ(FileSizeOf(path), 12u);
  int files = 0;
  // Only the settings file may remain in the folder; a temporary left by either write would make
  // the count 2.
  for (auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.exists();
  EXPECT_EQ(files, 1);
  // A folder that does not exist: the write fails and nothing appears.
  EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/file"), "x"));
  EXPECT_TRUE(DeleteFile(path));
  // Deleting a file that is already gone still reports success, and a missing file's size reads as
  // 0.
  EXPECT_TRUE(DeleteFile(path));
  EXPECT_EQ(FileSizeOf(path), 0u);
}

TEST(FileIo, ReadWithLimit) {
  TempDir dir;
  std::string path = dir.Write("f", "0123456789");
  FileBytes bytes;
  // The second argument limits the bytes read: 4 gives "0123", while 0 below reads all 10.
  ASSERT_TRUE(ReadFileBytes(path, 4, &bytes));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes.data), bytes.size), "0123");
  ASSERT_TRUE(ReadFileBytes(path, 0, &bytes));
  EXPECT_EQ(bytes.size, 10u);
  EXPECT_FALSE(ReadFileBytes(dir.File("missing"), 0, &bytes));
  EXPECT_EQ(bytes.size, 10u);  // untouched on failure
  // A cap refuses the whole file unread, not a peek at its start.
  errno = 0;
  EXPECT_FALSE(ReadFileBytes(path, 0, &bytes, 9));
  EXPECT_EQ(errno, EFBIG);
  EXPECT_TRUE(ReadFileBytes(path, 0, &bytes, 10));
  // With a limit of 4 only 4 bytes would be read, which is within the cap of 5, so this succeeds
  // although the file holds 10.
  EXPECT_TRUE(ReadFileBytes(path, 4, &bytes, 5));
  EXPECT_EQ(bytes.size, 4u);
  // A FIFO with no writer is refused at once rather than waited on.
  std::string fifo = dir.File("pipe.DAB");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(ReadFileBytes(fifo, 0, &bytes));
  // FileSizeOf gives 0 for the FIFO as well.
  EXPECT_EQ(FileSizeOf(fifo), 0u);
}

TEST(CommittedMemory, TailGivenBackKeepsAddress) {
  CommittedMemory block;
  size_t page = PageSize();
  // Ten pages plus one byte rounds up to 11 whole pages.
  ASSERT_TRUE(block.Commit(10 * page + 1));
  EXPECT_EQ(block.size(), 11 * page);
  uint8_t* start = block.data();
  EXPECT_EQ(start[5 * page], 0);  // zero-filled
  start[page] = 42;
  // Asking for page + 1 bytes keeps 2 pages; the start address and the byte at offset page both
  // stay.
  block.ShrinkTo(page + 1);
  EXPECT_EQ(block.data(), start);
  EXPECT_EQ(block.size(), 2 * page);
  EXPECT_EQ(start[page], 42);
  EXPECT_EQ(AlignToPage(0), 0u);
  EXPECT_EQ(AlignToPage(1), page);
  EXPECT_EQ(AlignUp4(5), 8u);
  // Committing 0 bytes fails and leaves the block with no memory.
  EXPECT_FALSE(block.Commit(0));
  EXPECT_EQ(block.data(), nullptr);
}

}  // namespace
