// CMap::LoadDatabase: reads a map database into the arena. Each family of sections
// is looked for from the start of the file, so sections may come in any order.
#include <iterator>

#include "database/database_loader.h"
#include "platform/file_io.h"
#include "platform/path.h"
#include "platform/wide_text.h"

namespace loader {

// Copies the message into the map's errorText and returns kFailed, so callers can write `return
// Fail(...)`. The section readers also call it first, to preset the message that stays if they
// fail later without naming another.
DatabaseLoader::Status DatabaseLoader::Fail(const char16_t* text) {
  CopyText(map_.errorText, kPathChars, text);
  return Status::kFailed;
}

// Builds errorText from the record error text, then the join text, then the offending line re-read
// from the file right after them.
DatabaseLoader::Status DatabaseLoader::RecordError() {
  CopyText(map_.errorText, kPathChars, dab::kErrRecord);
  size_t length = AppendText(map_.errorText, kPathChars, dab::kErrRecordJoin);
  // The room given to RereadLine is 2 * (130 - length): with 30 units already written that is 200.
  int capacity = 2 * (130 - static_cast<int>(length));
  file_.RereadLine(map_.errorText + length, capacity);
  return Status::kFailed;
}

// Returns the line's length in units, or a negative value when no line could be read, and points
// record_ at the line in either encoding.
int DatabaseLoader::ReadLine() {
  constexpr uint32_t kKept = dab::kLineBufferChars - 1;
  if (file_.encoding() == CTextFile::kCodePage1252) {
    // Read where it lies: numbers need no widening, and texts are widened as placed.
    const uint8_t* start;
    uint32_t units, beforeZero;
    // In code page 1252 the line stays in the file's own buffer and is cut to kLineBufferChars - 1
    // units. The record also stops at a zero byte, but the returned count does not: with a zero at
    // unit 10 of a 40-unit line, the record holds 10 units and 40 is returned.
    if (!file_.ReadLineInPlace(&start, &units, &beforeZero)) return -1;
    if (units > kKept) units = kKept;
    record_.SetBytesWithoutZero(start, beforeZero < units ? beforeZero : units);
    return static_cast<int>(units);
  }
  // Other encodings are read into line_, which Load allocates, so this must not run before Load
  // has made it.
  int length = file_.ReadLine(line_.get(), dab::kLineBufferChars);
  if (length >= 0) record_.SetWide(line_.get(), static_cast<uint32_t>(length));
  return length;
}

// Returns true on a record line and false at the end tag. A read of length 0 or less (no more
// lines, or an empty line) also returns false but sets *error, so an empty line inside a list
// fails it. Comment lines are skipped only when `comments` is true.
bool DatabaseLoader::NextRecord(const char16_t* endTag, bool comments, bool* error) {
  *error = false;
  for (;;) {
    int length = ReadLine();
    if (length <= 0) {
      *error = true;
      return false;
    }
    if (comments && record_.IsComment(dab::kCommentStart)) continue;
    if (record_.Equals(endTag)) return false;
    return true;
  }
}

// Places room for field.length() units in the arena and widens the field into it; null when the
// arena has no room.
const char16_t* DatabaseLoader::Text(Field field) {
  char16_t* text = arena_.PlaceTextRoom(field.length());
  if (text) record_.Widen(field, text);
  return text;
}

// The escapes are counted first so the room is exact: each escape found takes escape.size() - 1
// units off. A 7-unit escape found twice in 20 units leaves 20 - 2 * 6 = 8.
const char16_t* DatabaseLoader::EscapedText(Field field) {
  // Escapes are replaced left to right and the comma put in never begins another, so
  // the text is the units between the escapes, widened straight into its place.
  const std::u16string_view escape(kCommaEscape, std::size(kCommaEscape) - 1);
  const uint32_t first = record_.Find(field, field.begin, escape);
  // Find returns field.end when there is no escape; the field is then copied as it is.
  if (first == field.end) return Text(field);
  size_t escapes = 0;
  for (uint32_t at = first; at < field.end; at = record_.Find(field, at + escape.size(), escape))
    ++escapes;
  char16_t* text = arena_.PlaceTextRoom(field.length() - escapes * (escape.size() - 1));
  if (!text) return nullptr;
  char16_t* out = text;
  // Each pass copies the units up to the next escape (or the field end), then writes the comma and
  // steps past the escape; the pass that reaches field.end stops after its copy.
  for (uint32_t from = field.begin, at = first;;) {
    record_.Widen(Field{from, at}, out);
    out += at - from;
    if (at == field.end) break;
    *out++ = u',';
    from = at + static_cast<uint32_t>(escape.size());
    at = record_.Find(field, from, escape);
  }
  return text;
}

// The estimate adds the flows' bytes, the size of the user-locations file (the database path with
// its extension changed) and the file size times the encoding's text factor, then scales the sum
// by kReferenceScale. It must stay below kMaxArenaBytes and is rounded up to a page; " (2)" tells
// this failure apart from the " (1)" ones in Load.
DatabaseLoader::Status DatabaseLoader::Reserve(size_t flowBytes) {
  char16_t userPath[kPathChars];
  CopyText(userPath, kPathChars, map_.databasePath);
  ChangeExtension(userPath, kPathChars, dab::kUserLocationsExtension);
  double factor =
      file_.encoding() == CTextFile::kCodePage1252 ? dab::kTextFactor1252 : dab::kTextFactorUtf16;
  double estimate = static_cast<double>(flowBytes) + FileSizeOf(NativePath(View(userPath))) +
                    static_cast<double>(file_.size()) * factor;
  estimate *= dab::kReferenceScale;
  if (estimate >= static_cast<double>(dab::kMaxArenaBytes) ||
      !arena_.Reserve(AlignToPage(static_cast<size_t>(estimate)))) {
    CopyText(map_.errorText, kPathChars, dab::kErrAllocation);
    AppendText(map_.errorText, kPathChars, u" (2)");
    return Status::kFailed;
  }
  return Status::kOk;
}

// Returns 1, or 0 with errorText set. The arena is released before the file opens, and the line
// buffer and the id indexes exist before any section is read. The variant is chosen and the flows
// estimated before Reserve, because their size is part of the estimate. Lines and directions fill
// lines_ and directions_ before the flows are read.
int DatabaseLoader::Load(const char16_t* requested) {
  // A map that is already loaded is refused, not loaded over.
  if (map_.loaded) {
    Fail(dab::kErrAlreadyLoaded);
    return 0;
  }
  arena_.Release();
  if (!file_.Open(map_.databasePath, 0)) {
    Fail(dab::kErrOpen);
    return 0;
  }
  file_.Rewind();
  line_.reset(new (std::nothrow) char16_t[dab::kLineBufferChars]);
  if (!line_) {
    CopyText(map_.errorText, kPathChars, dab::kErrAllocation);
    AppendText(map_.errorText, kPathChars, u" (1)");
    map_.ReleaseDatabase();
    return 0;
  }
  if (!lines_.Init(dab::kMaxLineId) || !directions_.Init(dab::kMaxDirectionId)) {
    CopyText(map_.errorText, kPathChars, dab::kErrAllocation);
    AppendText(map_.errorText, kPathChars, u" (1)");
    map_.ReleaseDatabase();
    return 0;
  }
  size_t flowBytes = 0;
  bool ok = ChooseVariant(requested) == Status::kOk && EstimateFlows(&flowBytes) == Status::kOk &&
            Reserve(flowBytes) == Status::kOk && ReadVersion() == Status::kOk &&
            ReadName() == Status::kOk && ReadInformation() == Status::kOk &&
            ReadLocations() == Status::kOk && ReadLines() == Status::kOk &&
            ReadDirections() == Status::kOk;
  if (ok) {
    // Runs only when every step up to the directions succeeded, and before the flows are read.
    CountVariants();
    ok = ReadFlows() == Status::kOk && ReadGlue() == Status::kOk &&
         ReadRelatedMaps() == Status::kOk && ReadImages() == Status::kOk &&
         ReadOverviewImage() == Status::kOk && ReadGpsAreas() == Status::kOk &&
         Finish() == Status::kOk;
  }
  // Any failed step closes the file and releases the whole database; on success Finish has already
  // closed the file.
  if (!ok) {
    file_.Close();
    map_.ReleaseDatabase();
    return 0;
  }
  return 1;
}

}  // namespace loader

int CMap::LoadDatabase(const char16_t* requested) {
  // The indexes are sized by the id ranges; a machine that cannot give them that
  // memory reports it like any other allocation failure.
  try {
    loader::DatabaseLoader loader(*this);
    if (!loader.Load(requested)) return 0;
    // The search graph is taken from the loader before the loader goes out of scope.
    searchGraph = loader.TakeSearchGraph();
    return 1;
  } catch (const std::bad_alloc&) {
    CopyText(errorText, kPathChars, dab::kErrAllocation);
    ReleaseDatabase();
    return 0;
  }
}
