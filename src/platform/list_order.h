// The order of every sorted list the user sees (places, lines, stations, variants,
// information pages): letters compare without regard to case or accents, so "École"
// sits with the e's and "banana stand" before "Yard"; texts equal that way keep a fixed
// order by case and accent, then by code unit.
#pragma once

#include <string>
#include <string_view>

// One letter case for comparisons: lower case for Latin (with Latin-1 and Latin
// Extended-A), Greek and Cyrillic; every other character as it is.
char16_t FoldCase(char16_t c);
std::u16string FoldCase(std::u16string_view text);
// The letter without its accent, in lower case ("É" and "é" give "e", "Ł" gives "l");
// Latin-1 and Latin Extended-A letters, otherwise as FoldCase.
char16_t FoldAccent(char16_t c);

// True when `a` is listed before `b`.
bool ListsBefore(std::u16string_view a, std::u16string_view b);
