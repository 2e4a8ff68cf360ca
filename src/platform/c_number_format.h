// printf for every text the program writes: numbers always take the "C" form
// ("40.720280", no digit grouping), whatever locale the process runs under. The window
// side takes the user's locale at start, and a German one would write "40,720280".
#pragma once

#include <cstdarg>
#include <string>

std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatCList(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
