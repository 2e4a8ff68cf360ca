#include "platform/file_settings_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/config_dir.h"
#include "platform/file_io.h"
#include "platform/settings_file.h"

namespace {

constexpr char kFileHeader[] =
    "# Mivo settings, written by the program. One value per line under its key:\n"
    "#   \"name\" = dword N | string \"text\" | hex TYPE XX XX ...\n";

// mkdir -p, private to the user.
bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat st;
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The same file with the same contents, as far as stat can tell: a replacement has
// another inode or times, a change in place other times or size.
bool SameFileUnchanged(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

std::string FileSettingsStore::FilePath() const {
  std::string folder = folder_.empty() ? ConfigFolder() : folder_;
  return folder.empty() ? std::string() : folder + "/" + kSettingsFileName;
}

bool FileSettingsStore::Save(const std::string& path, const SettingsFile& file) {
  std::string reason;
  if (WriteFileAtomically(path, file.Serialize(), &reason)) return true;
  if (writeFailure_.empty()) writeFailure_ = SaveFailureText(path, reason);
  return false;
}

void FileSettingsStore::ForgetLastRead() {
  // The file replaced by this store could pass the stat test (an inode used again, times
  // within one clock tick): what it wrote is never judged by it.
  std::lock_guard<std::mutex> lock(lastReadMutex_);
  lastReadKept_ = false;
}

std::string FileSettingsStore::TakeWriteFailure() { return std::exchange(writeFailure_, {}); }

bool FileSettingsStore::OpenKey(const std::string& path, std::u16string_view key,
                                SettingsFile* file) {
  if (path.empty()) return false;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    if (st.st_size == 0) return file->Parse(""), true;  // ReadFileBytes refuses empty files
    // An unreadable file must not be replaced by a write that could not see its values.
    FileBytes bytes;
    if (!ReadFileBytes(path, 0, &bytes, kMaxSettingsFileBytes)) {
      if (writeFailure_.empty()) writeFailure_ = SaveFailureText(path, std::strerror(errno));
      return false;
    }
    file->Parse(std::string_view(reinterpret_cast<const char*>(bytes.data), bytes.size));
    return true;
  }
  // First access on this machine: create the key, as opening the registry key would.
  file->Parse(kFileHeader);
  file->AddKey(key);
  std::string folder = path.substr(0, path.find_last_of('/'));
  if (!MakeFolders(folder)) {
    if (writeFailure_.empty()) writeFailure_ = SaveFailureText(path, std::strerror(errno));
    return false;
  }
  return Save(path, *file);
}

SettingsFile* FileSettingsStore::BatchFile(std::u16string_view key) {
  if (batchDepth_ == 0 || batchOpenFailed_) return nullptr;
  if (!batchOpened_) {
    batchPath_ = FilePath();
    batchOpened_ = true;
    batchOpenFailed_ = !OpenKey(batchPath_, key, &batch_);
    if (batchOpenFailed_) return nullptr;
  }
  return &batch_;
}

void FileSettingsStore::BeginBatch() { ++batchDepth_; }

bool FileSettingsStore::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return true;
  if (batchDirty_) ForgetLastRead();
  bool ok = !batchDirty_ || Save(batchPath_, batch_);
  batchOpened_ = batchOpenFailed_ = batchDirty_ = false;
  batch_ = SettingsFile();
  return ok;
}

bool FileSettingsStore::Read(std::u16string_view key, std::u16string_view name, SettingValue* out) {
  if (batchDepth_ > 0) {
    SettingsFile* file = BatchFile(key);
    return file && file->Find(key, name, out);
  }
  const std::string path = FilePath();
  std::lock_guard<std::mutex> lock(lastReadMutex_);
  struct stat now;
  const bool exists = !path.empty() && ::stat(path.c_str(), &now) == 0;
  if (exists && lastReadKept_ && path == lastReadPath_ && SameFileUnchanged(now, lastReadStat_))
    return lastRead_.Find(key, name, out);
  lastReadKept_ = false;
  SettingsFile file;
  if (!OpenKey(path, key, &file)) return false;
  // Kept with the stat from before the read: a change after it shows in the next stat. A
  // file just created is parsed again by the next read, which finds it.
  if (exists && S_ISREG(now.st_mode)) {
    lastReadKept_ = true;
    lastReadPath_ = path;
    lastReadStat_ = now;
    lastRead_ = std::move(file);
    return lastRead_.Find(key, name, out);
  }
  return file.Find(key, name, out);
}

bool FileSettingsStore::Write(std::u16string_view key, std::u16string_view name,
                              const SettingValue& value) {
  if (batchDepth_ > 0) {
    SettingsFile* file = BatchFile(key);
    if (!file) return false;
    file->Set(key, name, value);
    batchDirty_ = true;
    return true;
  }
  std::string path = FilePath();
  SettingsFile file;
  if (!OpenKey(path, key, &file)) return false;
  file.Set(key, name, value);
  ForgetLastRead();
  return Save(path, file);
}
