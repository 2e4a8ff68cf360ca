// One location line of the user-locations file: "id,x,y,name,notes". The name has its
// commas and line breaks written as character references; the notes, the last field,
// run to the end of the line, so their commas stay as they are (only line breaks are
// written as references).
#pragma once

#include <cstdint>
#include <string>

#include "database/map_records.h"

struct UserLocationLine {
  int32_t id = 0;
  uint32_t position = 0;           // x in the high 16 bits, y in the low 16
  const char16_t* name = nullptr;  // unescaped, inside the parsed line; null: none
  const char16_t* notes = nullptr;
};

// Splits the line in place. False when id, x or y is missing, the id is outside 0 to
// 100000, or the name or notes are longer than their areas hold (127 and 255
// characters after unescaping). A name or notes of spaces only counts as none.
bool ParseUserLocationLine(char16_t* line, UserLocationLine* out);

// The line for a location, without its line end.
std::u16string FormatUserLocationLine(const Location& location);
