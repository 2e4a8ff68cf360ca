/*
 * Lists a folder's entries with their types and identities, and reports a folder's own identity.
 * Both use stat, so links are followed to what they name.
 */
#include "platform/directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

bool ListDirectory(const std::string& folder, std::vector<DirectoryEntry>* entries) {
  entries->clear();
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  while (struct dirent* item = ::readdir(dir)) {
    if (std::strcmp(item->d_name, ".") == 0 || std::strcmp(item->d_name, "..") == 0) continue;
    DirectoryEntry entry;
    entry.name = item->d_name;
    struct stat st;
    // stat follows links; when it fails, as for a dangling link, the entry keeps both flags false
    // and a zero identity.
    if (::stat((base + entry.name).c_str(), &st) == 0) {
      entry.isFolder = S_ISDIR(st.st_mode);
      entry.isFile = S_ISREG(st.st_mode);
      entry.device = st.st_dev;
      entry.inode = st.st_ino;
    }
    entries->push_back(std::move(entry));
  }
  ::closedir(dir);
  // std::string compares as unsigned bytes.
  std::sort(entries->begin(), entries->end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return true;
}

bool FolderIdentity(const std::string& folder, uint64_t* device, uint64_t* inode) {
  struct stat st;
  // Also fails when the path exists but is not a folder, such as a regular file.
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  *device = st.st_dev;
  *inode = st.st_ino;
  return true;
}
