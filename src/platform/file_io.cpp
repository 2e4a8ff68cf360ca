/*
 * Reads whole regular files into one committed memory block, reports file sizes, removes files and
 * moves files aside without overwriting. Opens are read-only, non-blocking and close-on-exec.
 * RegularFileSize gates both reads and size queries, accepting only regular files of at most 4 GiB
 * - 1 bytes.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "platform/file_descriptor.h"
#include "platform/large_block.h"
#include "platform/wide_text.h"

namespace {

bool RegularFileSize(int fd, uint32_t* size) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > std::numeric_limits<uint32_t>::max())
    return false;
  *size = static_cast<uint32_t>(st.st_size);
  return true;
}

}  // namespace

std::string NativePath(std::u16string_view path) { return ToUtf8(path); }

bool ReadFileBytes(const std::string& path, uint32_t limit, FileBytes* out, uint32_t most) {
  // Non-blocking so that a FIFO given as a map fails here instead of hanging; it has
  // no effect on reading a regular file.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return false;
  uint32_t size;
  if (!RegularFileSize(fd.get(), &size) || size == 0) return false;
  // A limit of 0, or one above the size, reads the whole file: with a size of 1000, a limit of 64
  // reads 64 and a limit of 5000 reads 1000.
  uint32_t wanted = (limit != 0 && size >= limit) ? limit : size;
  // most is checked against what would actually be read, so a large file read with a small limit
  // still passes.
  if (most != 0 && wanted > most) {
    errno = EFBIG;
    return false;
  }
  CommittedMemory block;
  if (!block.Commit(wanted)) return false;
  PrefaultSmallPages(block.data(), wanted);  // the read writes every page
  uint32_t got = 0;
  while (got < wanted) {
    ssize_t n = ::read(fd.get(), block.data() + got, wanted - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // error, or the file shrank under us
    got += static_cast<uint32_t>(n);
  }
  // out is filled only after every byte has arrived, so any failure above leaves it untouched.
  out->block = std::move(block);
  out->data = out->block.data();
  out->size = wanted;
  return true;
}

uint32_t FileSizeOf(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  uint32_t size = 0;
  if (fd.get() < 0 || !RegularFileSize(fd.get(), &size)) return 0;
  return size;
}

bool DeleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

bool PathExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::string MoveAside(const std::string& path, const std::string& suffix) {
  constexpr int kMostTries = 99;
  for (int n = 1; n <= kMostTries; ++n) {
    const std::string target = path + suffix + (n == 1 ? std::string() : std::to_string(n));
    // RENAME_NOREPLACE fails with EEXIST instead of overwriting a taken name, so the loop moves on
    // to the next number.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      return target;
    }
    if (errno == EEXIST) continue;
    // Any other failure, such as a missing source file or no permission, ends the search.
    if (errno != EINVAL && errno != ENOSYS) return std::string();
    // A file system without no-replace renames: look first, then rename.
    if (PathExists(target)) continue;
    return ::rename(path.c_str(), target.c_str()) == 0 ? target : std::string();
  }
  return std::string();
}
