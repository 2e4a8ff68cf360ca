/*
 * Helpers that work in place on zero-ended UTF-16 texts. NextField splits a text like strtok: the
 * first call passes the text, later calls pass null and continue from a cursor kept per thread. It
 * writes a zero over each separator, so the text is changed and must stay put while it is walked.
 * ReplaceAll rewrites a buffer within its capacity, and HasNonSpace tells whether a text holds
 * anything but spaces.
 */
#include "database/text_fields.h"

#include "platform/wide_text.h"

namespace {
thread_local char16_t* gFieldCursor = nullptr;
}

char16_t* NextField(char16_t* text, const char16_t* separator) {
  if (text) gFieldCursor = text;
  char16_t* start = gFieldCursor;
  // An empty rest gives null, so "a," yields only "a", while "a,,b" yields "a", "" and "b".
  if (!start || !*start) return nullptr;
  size_t separatorLength = TextLength(separator);
  if (separatorLength == 1) {  // every file parser splits at ","
    char16_t c = separator[0];
    char16_t* p = start;
    while (*p && *p != c) ++p;
    // Without a separator the cursor stays on the terminating zero, so the next call returns null.
    gFieldCursor = *p ? p + 1 : p;
    *p = 0;
    return start;
  }
  if (separatorLength > 0) {
    for (char16_t* p = start; *p; ++p) {
      size_t i = 0;
      while (i < separatorLength && p[i] == separator[i]) ++i;
      if (i == separatorLength) {
        *p = 0;
        gFieldCursor = p + separatorLength;
        return start;
      }
    }
  }
  // When no separator is found, or the separator is empty, the whole rest is the last field.
  gFieldCursor = start + TextLength(start);
  return start;
}

size_t ReplaceAll(char16_t* text, size_t capacity, const char16_t* find, const char16_t* replacement) {
  size_t length = TextLength(text);
  size_t findLength = TextLength(find);
  size_t replacementLength = TextLength(replacement);
  // An empty find string leaves the text unchanged and returns its length.
  if (!text || findLength == 0) return length;
  size_t i = 0;
  while (i + findLength <= length) {
    bool match = true;
    for (size_t k = 0; k < findLength && match; ++k) match = text[i + k] == find[k];
    if (!match) {
      ++i;
      continue;
    }
    // Growing past the capacity would overrun the caller's buffer: stop there.
    if (findLength != replacementLength &&
        static_cast<long long>(replacementLength) - static_cast<long long>(findLength) +
                static_cast<long long>(length) >= static_cast<long long>(capacity)) {
      break;
    }
    size_t tail = length - (i + findLength) + 1;  // with the terminating zero
    char16_t* from = text + i + findLength;
    char16_t* to = text + i + replacementLength;
    // Shrinking copies the tail forward and growing copies it backward, so the overlapping move
    // never overwrites units it has not yet read.
    if (to < from) {
      for (size_t k = 0; k < tail; ++k) to[k] = from[k];
    } else {
      for (size_t k = tail; k > 0; --k) to[k - 1] = from[k - 1];
    }
    for (size_t k = 0; k < replacementLength; ++k) text[i + k] = replacement[k];
    length = length - findLength + replacementLength;
    // The search resumes after the replacement, so replacing "a" with "aa" in "a" gives "aa"
    // rather than repeating. For growth, length 5 with find 1 and replacement 3 needs a capacity
    // above 7.
    i += replacementLength;
  }
  return length;
}

int HasNonSpace(const char16_t* text) {
  for (; text && *text; ++text)
    if (*text != u' ') return 1;
  return 0;
}
