// Path helpers on zero-terminated UTF-16 paths. Both "/" and "\\" separate folders,
// so paths written on either kind of system work.
#pragma once

#include <cstddef>

inline bool IsPathSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

// Replaces the extension of the path (the part after the last "." of its file name)
// by `extension`, or appends "." and the extension when there is none. The first
// character of the path is never taken for the dot. Bounded by capacity.
void ChangeExtension(char16_t* path, size_t capacity, const char16_t* extension);

// Cuts the path after its last separator (the separator stays); a path without one
// is left unchanged.
void FolderOf(char16_t* path);
