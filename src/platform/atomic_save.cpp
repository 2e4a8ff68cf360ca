#include "platform/atomic_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/file_descriptor.h"

namespace {

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}
bool FailErrno(std::string* error) { return Fail(error, std::strerror(errno)); }

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The folder part of a path, ending in "/" ("" for a bare name).
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links to the name they finally stand for, also when no file has
// that name yet (a dangling link: the save creates its target, as editors do).
bool FollowLinks(const std::string& path, std::string* target, std::string* error) {
  std::string current = path;
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = current;
      return true;
    }
    char link[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), link, sizeof(link));
    if (n <= 0 || static_cast<size_t>(n) >= sizeof(link)) return FailErrno(error);
    const std::string text(link, static_cast<size_t>(n));
    current = text[0] == '/' ? text : FolderOf(current) + text;
  }
  return Fail(error, kSaveLinkLoop);
}

bool IsTemporaryName(const std::string& name, const std::string& base) {
  const std::string prefix = base + kSaveTemporaryMark;
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Creates target.tmp-XXXXXX exclusively with the given mode (the umask applies, as to
// any new file), locked for as long as the save runs so that no cleaner takes it.
int CreateTemporary(const std::string& target, mode_t mode, std::string* name) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kLetters)) - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = target + kSaveTemporaryMark;
    for (int i = 0; i < 6; ++i) candidate += kLetters[pick(random)];
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX | LOCK_NB);
      *name = std::move(candidate);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Devices and FIFOs are written as they are (a FIFO without a reader fails at once
// rather than hanging the save).
bool WriteDirectly(const std::string& path, std::string_view bytes, std::string* error) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return FailErrno(error);
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  if (!WriteAll(fd.get(), bytes.data(), bytes.size())) return FailErrno(error);
  if (::close(fd.release()) != 0) return FailErrno(error);
  return true;
}

bool ReplaceFile(const std::string& target, const struct stat* old, std::string_view bytes,
                 std::string* error) {
  std::string temp;
  FileDescriptor fd(CreateTemporary(target, old ? (old->st_mode & 0777) : 0666, &temp));
  if (fd.get() < 0) return FailErrno(error);
  if (old) {
    // Exactly the old permission bits (the umask may have cleared some at creation);
    // set-id bits are not carried over to rewritten data. The owner only where the
    // system lets us (a save as root keeps the user's file the user's).
    ::fchmod(fd.get(), old->st_mode & 01777);
    if (old->st_uid != ::geteuid() || old->st_gid != ::getegid())
      (void)!::fchown(fd.get(), old->st_uid, old->st_gid);
  }
  // The descriptor (and its lock) is kept until after the rename.
  if (!WriteAll(fd.get(), bytes.data(), bytes.size()) || ::fsync(fd.get()) != 0 ||
      ::rename(temp.c_str(), target.c_str()) != 0) {
    const int why = errno;
    ::unlink(temp.c_str());
    errno = why;
    return FailErrno(error);
  }
  // The rename itself made durable.
  const std::string folder = FolderOf(target);
  FileDescriptor dir(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

}  // namespace

std::string SaveFailureText(const std::string& path, const std::string& reason) {
  return kSaveFailedStart + path + ": " + reason;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return WriteDirectly(path, bytes, error);
    return Fail(error, kSaveNotAFile);
  }
  std::string target;
  if (!FollowLinks(path, &target, error)) return false;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return Fail(error, kSaveNotAFile);
  if (!ReplaceFile(target, exists ? &st : nullptr, bytes, error)) return false;
  RemoveStaleTemporaries(target);
  return true;
}

int RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string base = target.substr(folder.size());
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return 0;
  const time_t now = ::time(nullptr);
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryName(name, base)) continue;
    const std::string path = folder + name;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st, again;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid() || now - st.st_mtime < kStaleTemporarySeconds)
      continue;
    // A save in progress holds its lock; a save that was killed holds nothing.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    if (::lstat(path.c_str(), &again) == 0 && again.st_ino == st.st_ino &&
        again.st_dev == st.st_dev && ::unlink(path.c_str()) == 0)
      ++removed;
  }
  ::closedir(dir);
  return removed;
}
