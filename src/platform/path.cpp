/*
 * Edits zero-terminated UTF-16 paths in place, scanning back from the end for the last dot or
 * separator.
 */
#include "platform/path.h"

#include "platform/wide_text.h"

void ChangeExtension(char16_t* path, size_t capacity, const char16_t* extension) {
  size_t length = TextLength(path);
  // Index 0 is never examined, so a path that starts with "." has the extension appended.
  for (size_t i = length; i > 1; --i) {
    char16_t c = path[i - 1];
    if (IsPathSeparator(c) || c == u':') break;
    if (c == u'.') {
      path[i - 1] = 0;
      break;
    }
  }
  AppendText(path, capacity, u".");
  AppendText(path, capacity, View(extension));
}

void FolderOf(char16_t* path) {
  size_t length = TextLength(path);
  for (size_t i = length; i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) {
      path[i] = 0;
      return;
    }
  }
}
