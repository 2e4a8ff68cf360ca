// Files as the loaders see them: whole-file reads into one block, sizes, paths in
// UTF-16 converted to the file system's UTF-8 at this edge.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/atomic_save.h"
#include "platform/virtual_memory.h"

// The UTF-8 path for the file system.
std::string NativePath(std::u16string_view path);

// A block of bytes read from a file; owns its memory.
struct FileBytes {
  CommittedMemory block;
  uint8_t* data = nullptr;  // the bytes, inside block
  uint32_t size = 0;
};

// Reads `limit` bytes when limit is non-zero and the file holds at least that many,
// else the whole file, in one read. Fails (returns false, out untouched) when the file
// cannot be opened, is empty, is larger than 4 GiB - 1, the block cannot be allocated
// or fewer bytes arrive than asked for. With `most` non-zero, a read of more than
// `most` bytes is refused before anything is read or allocated, errno then EFBIG.
bool ReadFileBytes(const std::string& path, uint32_t limit, FileBytes* out, uint32_t most = 0);

// Size of a regular file in bytes; 0 when it cannot be opened (or is over 4 GiB - 1).
uint32_t FileSizeOf(const std::string& path);

// Removes a file; true when it is gone afterwards (also when it never existed).
bool DeleteFile(const std::string& path);

// True when something (readable or not) stands at the path.
bool PathExists(const std::string& path);

// Moves a file out of the way without replacing anything: to `path` + suffix, or, when
// that is taken, `path` + suffix + "2" ... "99". The new path; empty when the file
// could not be moved (it is then where it was).
std::string MoveAside(const std::string& path, const std::string& suffix);
