// The sections of a map database other than its timetable.
#include <iterator>

#include "database/database_loader.h"
#include "platform/wide_text.h"

namespace loader {

// The version error is preset, so a missing tag or a tag on the last line fails with it. The
// record is placed before it is read, and the leading integer is kept in versionNumber_ as well as
// in the map.
DatabaseLoader::Status DatabaseLoader::ReadVersion() {
  Fail(dab::kErrVersion);
  if (!file_.FindSection(dab::kVersionTag) || ReadLine() < 0) return Status::kFailed;
  auto* version = arena_.Place<DatabaseVersion>();
  if (!version) return OutOfSpace();
  version->number = record_.Int(record_.Whole());
  if (!(version->text = Text(record_.Whole()))) return OutOfSpace();
  map_.version = version;
  versionNumber_ = version->number;
  return Status::kOk;
}

// The line after the name tag must have three fields; with fewer, the preset name error stays.
DatabaseLoader::Status DatabaseLoader::ReadName() {
  Fail(dab::kErrName);
  if (!file_.FindSection(dab::kNameTag) || ReadLine() < 0) return Status::kFailed;
  Field first, second, third;
  if (!NextField(&first) || !NextField(&second) || !NextField(&third)) return Status::kFailed;
  auto* name = arena_.Place<MapName>();
  if (!name) return OutOfSpace();
  if (!(name->name = Text(first)) || !(name->secondText = Text(second)) ||
      !(name->thirdText = Text(third)))
    return OutOfSpace();
  map_.name = name;
  return Status::kOk;
}

// Each information tag, searched from the file start, gives one page: the whole next line is the
// title, with escapes replaced, and the first field of the line after that is the HTML. The page
// is linked into the list before its fields are read.
DatabaseLoader::Status DatabaseLoader::ReadInformation() {
  ListAppender<Information> pages(&map_.firstInformation);
  file_.Rewind();
  while (file_.FindNextSection(dab::kInformationTag)) {
    auto* page = arena_.Place<Information>();
    if (!page) return OutOfSpace();
    pages.Append(page);
    if (ReadLine() < 0) return Status::kFailed;  // "Database <Name> Error" stays
    if (!(page->title = EscapedText(record_.Whole()))) return OutOfSpace();
    if (ReadLine() < 0) return Status::kFailed;
    Field html;
    if (!NextField(&html)) return Status::kFailed;
    if (!(page->page = Text(html))) return OutOfSpace();
  }
  return Status::kOk;
}

namespace {

struct ListFamily {
  const char16_t* tag;
  const char16_t* end;
  bool header;  // the line after the tag is a header line, not a record
};
// The list families read after the locations, in the loader's order. The entry at kListsAfterFlows
// must be the glue, which the static_assert below checks.
constexpr ListFamily kLaterLists[] = {
    {dab::kLinesTag, dab::kLinesEnd, false},     {dab::kDirectionsTag, dab::kDirectionsEnd, false},
    {dab::kFlowsTag, dab::kFlowsEnd, true},      {dab::kGlueTag, dab::kGlueEnd, true},
    {dab::kRelatedMapsTag, dab::kRelatedMapsEnd, false}, {dab::kGpsTag, dab::kGpsEnd, false}};

}  // namespace

// Drops the lines from `from` up to the next tag line or `to`, whichever comes first. This happens
// only when, for every family from firstFamily on, SectionsEndBefore holds at `position`; if one
// does not, nothing is dropped.
void DatabaseLoader::DropReadLines(uint32_t position, size_t firstFamily, uint32_t from,
                                   uint32_t to) {
  static_assert(kListsAfterFlows < std::size(kLaterLists) &&
                kLaterLists[kListsAfterFlows].tag == dab::kGlueTag);
  // A later section's read starts at its tag line (found through the tag index) and
  // goes on line by line: tag lines among these lines, or a list begun before them and
  // not yet closed, could lead it here. One-line sections read only the line after
  // their tag, which is not among them.
  for (size_t i = firstFamily; i < std::size(kLaterLists); ++i)
    if (!file_.SectionsEndBefore(kLaterLists[i].tag, kLaterLists[i].end, kLaterLists[i].header,
                                 position))
      return;
  // Stopping at a tag line keeps that tag findable by later reads.
  const uint32_t tagLine = file_.NextTagLineFrom(from);
  file_.Drop(from, tagLine < to ? tagLine : to);
}

// Each locations tag opens one category. Its header line needs a kind and a non-empty name, then
// takes up to five optional integers: marker zoom, label zoom, red, green and blue. The first
// missing one ends the optional ones. The records up to the end tag follow, with comment lines
// skipped.
DatabaseLoader::Status DatabaseLoader::ReadLocations() {
  ListAppender<Category> categories(&map_.firstCategory);
  file_.Rewind();
  while (file_.FindNextSection(dab::kLocationsTag)) {
    // The tag line and the header position are kept so that DropReadLines can drop the category's
    // lines once its list is read.
    const uint32_t tagLine = file_.LineStart(), header = file_.Tell();
    auto* category = arena_.Place<Category>();
    if (!category) return OutOfSpace();
    categories.Append(category);
    if (ReadLine() < 0) return RecordError();
    Field kind;
    if (!NextField(&kind)) return RecordError();
    LOADER_REQUIRE_FIELD(name);
    if (name.empty()) return RecordError();
    int32_t* optional[] = {&category->markerZoom, &category->labelZoom, &category->red,
                           &category->green, &category->blue};
    category->kind = record_.Int(kind);
    for (int32_t* value : optional) {
      Field field;
      if (!NextField(&field)) break;
      *value = record_.Int(field);
    }
    if (!(category->name = Text(name))) return OutOfSpace();

    ListAppender<Location> locations(&category->firstLocation);
    for (;;) {
      bool error;
      if (!NextRecord(dab::kLocationsEnd, true, &error)) {
        if (error) return RecordError();
        break;
      }
      if (ReadLocation(locations) != Status::kOk) return Status::kFailed;
    }
    // Family 0 is passed so that every later family is checked before anything is dropped.
    DropReadLines(tagLine, 0, header, file_.LineStart());
  }
  return Status::kOk;
}

DatabaseLoader::Status DatabaseLoader::ReadLocation(ListAppender<Location>& locations) {
  // The arena's fresh memory a few records on, asked for before it is written.
  __builtin_prefetch(static_cast<const uint8_t*>(arena_.data()) + arena_.used() + 1024, 1);
  auto* location = arena_.Place<Location>();
  if (!location) return OutOfSpace();
  locations.Append(location);
  Field id;
  // The id, x and y are required; the id must lie in 0 to kMaxLocationId.
  if (!NextField(&id)) return RecordError();
  LOADER_REQUIRE_FIELD(x);
  LOADER_REQUIRE_FIELD(y);
  // Once a field is absent, every later one is too.
  Field name, details, latitude, longitude;
  bool hasName = NextField(&name), hasDetails = hasName && NextField(&details);
  bool hasLatitude = hasDetails && NextField(&latitude);
  bool hasLongitude = hasLatitude && NextField(&longitude);
  location->id = record_.Int(id);
  if (location->id < 0 || location->id > dab::kMaxLocationId) return RecordError();
  // Both coordinates keep only their low 16 bits: x 300, y 200 packs to 300 * 65536 + 200 =
  // 19661000.
  location->position = PackPosition(record_.Int(x), record_.Int(y));
  // A name or details field is stored only when it holds a unit that is not a space; otherwise it
  // is not assigned.
  if (hasName && record_.HasNonSpace(name) && !(location->name = EscapedText(name)))
    return OutOfSpace();
  if (hasDetails && record_.HasNonSpace(details) && !(location->details = Text(details)))
    return OutOfSpace();
  if (hasLatitude) location->latitude = record_.Float(latitude);
  if (hasLongitude) location->longitude = record_.Float(longitude);
  return Status::kOk;
}

// Each lines tag adds its records to one list. A record needs six fields, an id within 0 to
// kMaxLineId and a non-empty name. Comment lines are not skipped here.
DatabaseLoader::Status DatabaseLoader::ReadLines() {
  ListAppender<Line> list(&map_.firstLine);
  file_.Rewind();
  while (file_.FindNextSection(dab::kLinesTag)) {
    for (;;) {
      bool error;
      if (!NextRecord(dab::kLinesEnd, false, &error)) {
        if (error) return RecordError();
        break;
      }
      auto* line = arena_.Place<Line>();
      if (!line) return OutOfSpace();
      list.Append(line);
      Field id;
      if (!NextField(&id)) return RecordError();
      LOADER_REQUIRE_FIELD(red);
      LOADER_REQUIRE_FIELD(green);
      LOADER_REQUIRE_FIELD(blue);
      LOADER_REQUIRE_FIELD(style);
      LOADER_REQUIRE_FIELD(name);
      line->id = record_.Int(id);
      if (line->id < 0 || line->id > dab::kMaxLineId || name.empty()) return RecordError();
      line->red = record_.Int(red);
      line->green = record_.Int(green);
      line->blue = record_.Int(blue);
      line->style = record_.Int(style);
      if (!(line->name = EscapedText(name))) return OutOfSpace();
      // Only a line that passed every check is added to the lines_ index.
      lines_.Add(line);
    }
  }
  return Status::kOk;
}

// Works like ReadLines: two fields, an id within 0 to kMaxDirectionId and non-empty text, and only
// checked records go into directions_.
DatabaseLoader::Status DatabaseLoader::ReadDirections() {
  ListAppender<Direction> list(&map_.firstDirection);
  file_.Rewind();
  while (file_.FindNextSection(dab::kDirectionsTag)) {
    for (;;) {
      bool error;
      if (!NextRecord(dab::kDirectionsEnd, false, &error)) {
        if (error) return RecordError();
        break;
      }
      auto* direction = arena_.Place<Direction>();
      if (!direction) return OutOfSpace();
      list.Append(direction);
      Field id;
      if (!NextField(&id)) return RecordError();
      LOADER_REQUIRE_FIELD(text);
      direction->id = record_.Int(id);
      if (direction->id < 0 || direction->id > dab::kMaxDirectionId || text.empty())
        return RecordError();
      if (!(direction->text = EscapedText(text))) return OutOfSpace();
      directions_.Add(direction);
    }
  }
  return Status::kOk;
}

// A record needs nine fields. The fifth is the other map's name; the rest are integers in the
// struct's order.
DatabaseLoader::Status DatabaseLoader::ReadRelatedMaps() {
  ListAppender<RelatedMap> list(&map_.firstRelatedMap);
  file_.Rewind();
  while (file_.FindNextSection(dab::kRelatedMapsTag)) {
    for (;;) {
      bool error;
      if (!NextRecord(dab::kRelatedMapsEnd, false, &error)) {
        if (error) return RecordError();
        break;
      }
      auto* related = arena_.Place<RelatedMap>();
      if (!related) return OutOfSpace();
      list.Append(related);
      Field fields[9];
      for (Field& field : fields)
        if (!NextField(&field)) return RecordError();
      int32_t* values[] = {&related->left,      &related->top,        &related->right,
                           &related->bottom,    &related->otherLeft,  &related->otherTop,
                           &related->otherRight, &related->otherBottom};
      // v counts only the integer fields: fields 0 to 3 fill left to bottom, and fields 5 to 8
      // fill otherLeft to otherBottom.
      for (int i = 0, v = 0; i < 9; ++i)
        if (i != 4) *values[v++] = record_.Int(fields[i]);
      if (!(related->mapName = Text(fields[4]))) return OutOfSpace();
    }
  }
  return Status::kOk;
}

// The images tag is required; a missing tag keeps the preset images error.
DatabaseLoader::Status DatabaseLoader::ReadImages() {
  Fail(dab::kErrImages);
  if (!file_.FindSection(dab::kImagesTag)) return Status::kFailed;
  auto* images = arena_.Place<Images>();
  if (!images) return OutOfSpace();
  // A tag on the last line names no picture.
  Field fileName = ReadLine() < 0 ? Field{} : record_.Whole();
  if (!(images->fileName = Text(fileName))) return OutOfSpace();
  map_.images = images;
  return Status::kOk;
}

// Optional: without the tag the load goes on with overviewImage unset. With it, the file name
// comes first, then four required integers.
DatabaseLoader::Status DatabaseLoader::ReadOverviewImage() {
  if (!file_.FindSection(dab::kOverviewImageTag)) return Status::kOk;
  auto* overview = arena_.Place<OverviewImage>();
  if (!overview) return OutOfSpace();
  map_.overviewImage = overview;
  if (ReadLine() < 0) return RecordError();
  Field fileName;
  if (!NextField(&fileName)) return RecordError();
  int32_t* values[] = {&overview->left, &overview->top, &overview->right, &overview->bottom};
  for (int32_t* value : values) {
    LOADER_REQUIRE_FIELD(field);
    *value = record_.Int(field);
  }
  if (!(overview->fileName = Text(fileName))) return OutOfSpace();
  return Status::kOk;
}

// Each record holds four degree values, then four pixel values, all required.
DatabaseLoader::Status DatabaseLoader::ReadGpsAreas() {
  ListAppender<GpsArea> list(&map_.firstGpsArea);
  file_.Rewind();
  while (file_.FindNextSection(dab::kGpsTag)) {
    for (;;) {
      bool error;
      if (!NextRecord(dab::kGpsEnd, false, &error)) {
        if (error) return RecordError();
        break;
      }
      auto* area = arena_.Place<GpsArea>();
      if (!area) return OutOfSpace();
      list.Append(area);
      double* degrees[] = {&area->topLatitude, &area->leftLongitude, &area->bottomLatitude,
                           &area->rightLongitude};
      int32_t* pixels[] = {&area->left, &area->top, &area->right, &area->bottom};
      for (double* value : degrees) {
        LOADER_REQUIRE_FIELD(field);
        *value = record_.Double(field);
      }
      for (int32_t* value : pixels) {
        LOADER_REQUIRE_FIELD(field);
        *value = record_.Int(field);
      }
      area->longitudeSpan = area->rightLongitude - area->leftLongitude;
      // Across the 180th meridian the right edge is less than the left: left 170, right -170 gives
      // -340 + 360 = 20.
      if (area->longitudeSpan < 0) area->longitudeSpan += 360;
      area->latitudeSpan = area->topLatitude - area->bottomLatitude;
      // The subtraction is done in 64 bits before narrowing.
      area->width = static_cast<int32_t>(int64_t{area->right} - area->left);
      area->height = static_cast<int32_t>(int64_t{area->bottom} - area->top);
    }
  }
  return Status::kOk;
}

// Notes whether a live-info tag exists, then closes the file and frees the tables. A graph whose
// total travel time reaches INT32_MAX is marked unsearchable. Use beyond the reservation fails as
// out of space, and otherwise the arena is shrunk to what is used. errorText is cleared only here,
// so a message preset by an earlier step stays until the load succeeds.
DatabaseLoader::Status DatabaseLoader::Finish() {
  map_.hasLiveInfo = file_.FindSection(dab::kLiveInfoTag) ? 1 : 0;
  file_.Close();
  FreeTables();
  if (graph_ && graph_->totalTravelTime >= INT32_MAX) graph_->searchable = false;
  if (arena_.used() > arena_.reservedSize()) return OutOfSpace();
  arena_.ShrinkToUsed();
  map_.committedSize = static_cast<uint32_t>(arena_.committedSize());
  map_.errorText[0] = 0;
  map_.loaded = 1;
  return Status::kOk;
}

}  // namespace loader
