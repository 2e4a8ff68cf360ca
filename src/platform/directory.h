// Directory listing for the map search: every entry of one folder, sorted by name in
// byte order, so that every machine lists a folder the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DirectoryEntry {
  std::string name;                // the file system's bytes, UTF-8 on any sane system
  bool isFolder = false;           // a folder, or a link to one
  bool isFile = false;             // a regular file, or a link to one (not a pipe or a device)
  uint64_t device = 0, inode = 0;  // identity of the folder (or file) it leads to
};

// Lists the folder without "." and "..". False when it cannot be opened. Entries whose
// type cannot be found out (a dangling link) are neither files nor folders.
bool ListDirectory(const std::string& folder, std::vector<DirectoryEntry>* entries);

// Identity of an existing folder; false when there is none at the path.
bool FolderIdentity(const std::string& folder, uint64_t* device, uint64_t* inode);
