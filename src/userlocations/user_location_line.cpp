#include "userlocations/user_location_line.h"

#include "database/text_fields.h"
#include "platform/wide_text.h"
#include "userlocations/user_locations_format.h"

namespace {

// The text between *cursor and the next comma (cut there), or null when the line is
// used up, as NextField splits: an empty field before a comma is present, an empty
// field at the very end is absent.
char16_t* TakeField(char16_t** cursor) {
  char16_t* start = *cursor;
  if (!*start) return nullptr;
  char16_t* p = start;
  while (*p && *p != u',') ++p;
  if (*p) *p++ = 0;
  *cursor = p;
  return start;
}

void UnescapeLineBreaks(char16_t* text) {
  size_t capacity = TextLength(text) + 1;
  ReplaceAll(text, capacity, usl::kCarriageReturnEscape, u"\r");
  ReplaceAll(text, capacity, usl::kLineFeedEscape, u"\n");
}

void AppendEscaped(std::u16string& out, const char16_t* text, bool escapeCommas) {
  for (; text && *text; ++text) {
    if (*text == u',' && escapeCommas)
      out += kCommaEscape;
    else if (*text == u'\r')
      out += usl::kCarriageReturnEscape;
    else if (*text == u'\n')
      out += usl::kLineFeedEscape;
    else
      out += *text;
  }
}

}  // namespace

bool ParseUserLocationLine(char16_t* line, UserLocationLine* out) {
  char16_t* cursor = line;
  char16_t* id = TakeField(&cursor);
  char16_t* x = id ? TakeField(&cursor) : nullptr;
  char16_t* y = x ? TakeField(&cursor) : nullptr;
  if (!y) return false;
  char16_t* name = TakeField(&cursor);
  char16_t* notes = *cursor ? cursor : nullptr;  // the rest of the line, commas and all

  *out = UserLocationLine();
  out->id = ParseInt(id);
  if (out->id < 0 || out->id > usl::kMaxId) return false;
  out->position = PackPosition(ParseInt(x), ParseInt(y));
  if (name && HasNonSpace(name)) {
    size_t capacity = TextLength(name) + 1;
    ReplaceAll(name, capacity, kCommaEscape, u",");
    UnescapeLineBreaks(name);
    if (TextLength(name) > usl::kNameChars - 1) return false;
    out->name = name;
  }
  if (notes && HasNonSpace(notes)) {
    UnescapeLineBreaks(notes);
    if (TextLength(notes) > usl::kNotesChars - 1) return false;
    out->notes = notes;
  }
  return true;
}

std::u16string FormatUserLocationLine(const Location& location) {
  std::u16string line =
      FromUtf8(std::to_string(location.id) + "," + std::to_string(location.position >> 16) + "," +
               std::to_string(location.position & 0xFFFF) + ",");
  AppendEscaped(line, location.name, true);
  if (location.details) {
    line += u',';
    AppendEscaped(line, location.details, false);
  }
  return line;
}
