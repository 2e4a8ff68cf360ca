// The helpers every record parser uses on a line it has read.
#pragma once

#include <cstddef>

// Splits a line in place at `separator`: with a text, starts on it; with null,
// continues where the last call stopped. Returns the next field (possibly empty) or
// null when the text is used up, so "a,,b" gives "a", "", "b", null and a trailing
// empty field counts as absent. Fields are not trimmed. The remembered position is
// per thread: finish one line before splitting another.
char16_t* NextField(char16_t* text, const char16_t* separator);

// Replaces every occurrence of `find` in place, never growing the text to `capacity`
// characters or beyond (the rest stays unchanged then). Returns the final length.
size_t ReplaceAll(char16_t* text, size_t capacity, const char16_t* find, const char16_t* replacement);

// 1 when the text holds a character other than U+0020; 0 for an empty or null text.
int HasNonSpace(const char16_t* text);

// The escape that stands for a comma inside a field.
inline constexpr char16_t kCommaEscape[] = u"&#0044;";
