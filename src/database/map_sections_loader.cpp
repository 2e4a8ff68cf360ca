// The sections of a map database other than its timetable.
#include "database/database_loader.h"
#include "platform/wide_text.h"

namespace loader {

DatabaseLoader::Status DatabaseLoader::ReadVersion() {
  Fail(dab::kErrVersion);
  if (!file_.FindSection(dab::kVersionTag) || ReadLine() < 0) return Status::kFailed;
  auto* version = arena_.Place<DatabaseVersion>();
  if (!version) return OutOfSpace();
  version->number = ParseInt(line_.get());
  if (!(version->text = Text(line_.get()))) return OutOfSpace();
  map_.version = version;
  versionNumber_ = version->number;
  return Status::kOk;
}

DatabaseLoader::Status DatabaseLoader::ReadName() {
  Fail(dab::kErrName);
  if (!file_.FindSection(dab::kNameTag) || ReadLine() < 0) return Status::kFailed;
  char16_t* first = NextField(line_.get(), dab::kFieldSeparator);
  char16_t* second = NextField(nullptr, dab::kFieldSeparator);
  char16_t* third = NextField(nullptr, dab::kFieldSeparator);
  if (!first || !second || !third) return Status::kFailed;
  auto* name = arena_.Place<MapName>();
  if (!name) return OutOfSpace();
  if (!(name->name = Text(first)) || !(name->secondText = Text(second)) ||
      !(name->thirdText = Text(third)))
    return OutOfSpace();
  map_.name = name;
  return Status::kOk;
}

DatabaseLoader::Status DatabaseLoader::ReadInformation() {
  ListAppender<Information> pages(&map_.firstInformation);
  file_.Rewind();
  while (file_.FindNextSection(dab::kInformationTag)) {
    auto* page = arena_.Place<Information>();
    if (!page) return OutOfSpace();
    pages.Append(page);
    if (ReadLine() < 0) return Status::kFailed;  // "Database <Name> Error" stays
    if (!(page->title = EscapedText(line_.get()))) return OutOfSpace();
    if (ReadLine() < 0) return Status::kFailed;
    char16_t* html = NextField(line_.get(), dab::kFieldSeparator);
    if (!html) return Status::kFailed;
    if (!(page->page = Text(html))) return OutOfSpace();
  }
  return Status::kOk;
}

DatabaseLoader::Status DatabaseLoader::ReadLocations() {
  ListAppender<Category> categories(&map_.firstCategory);
  file_.Rewind();
  while (file_.FindNextSection(dab::kLocationsTag)) {
    auto* category = arena_.Place<Category>();
    if (!category) return OutOfSpace();
    categories.Append(category);
    if (ReadLine() < 0) return RecordError();
    char16_t* kind = NextField(line_.get(), dab::kFieldSeparator);
    if (!kind) return RecordError();
    LOADER_REQUIRE_FIELD(name);
    if (!*name) return RecordError();
    int32_t* optional[] = {&category->markerZoom, &category->labelZoom, &category->red,
                           &category->green, &category->blue};
    category->kind = ParseInt(kind);
    for (int32_t* value : optional) {
      char16_t* field = NextField(nullptr, dab::kFieldSeparator);
      if (!field) break;
      *value = ParseInt(field);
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
  }
  return Status::kOk;
}

DatabaseLoader::Status DatabaseLoader::ReadLocation(ListAppender<Location>& locations) {
  auto* location = arena_.Place<Location>();
  if (!location) return OutOfSpace();
  locations.Append(location);
  char16_t* id = NextField(line_.get(), dab::kFieldSeparator);
  if (!id) return RecordError();
  LOADER_REQUIRE_FIELD(x);
  LOADER_REQUIRE_FIELD(y);
  // Once a field is absent, every later one is too.
  char16_t* name = NextField(nullptr, dab::kFieldSeparator);
  char16_t* details = NextField(nullptr, dab::kFieldSeparator);
  char16_t* latitude = NextField(nullptr, dab::kFieldSeparator);
  char16_t* longitude = NextField(nullptr, dab::kFieldSeparator);
  location->id = ParseInt(id);
  if (location->id < 0 || location->id > dab::kMaxLocationId) return RecordError();
  location->position = PackPosition(ParseInt(x), ParseInt(y));
  if (name && HasNonSpace(name) && !(location->name = EscapedText(name))) return OutOfSpace();
  if (details && HasNonSpace(details) && !(location->details = Text(details))) return OutOfSpace();
  if (latitude) location->latitude = ParseFloat(latitude);
  if (longitude) location->longitude = ParseFloat(longitude);
  return Status::kOk;
}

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
      char16_t* id = NextField(line_.get(), dab::kFieldSeparator);
      if (!id) return RecordError();
      LOADER_REQUIRE_FIELD(red);
      LOADER_REQUIRE_FIELD(green);
      LOADER_REQUIRE_FIELD(blue);
      LOADER_REQUIRE_FIELD(style);
      LOADER_REQUIRE_FIELD(name);
      line->id = ParseInt(id);
      if (line->id < 0 || line->id > dab::kMaxLineId || !*name) return RecordError();
      line->red = ParseInt(red);
      line->green = ParseInt(green);
      line->blue = ParseInt(blue);
      line->style = ParseInt(style);
      if (!(line->name = EscapedText(name))) return OutOfSpace();
      lines_.Add(line);
    }
  }
  return Status::kOk;
}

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
      char16_t* id = NextField(line_.get(), dab::kFieldSeparator);
      if (!id) return RecordError();
      LOADER_REQUIRE_FIELD(text);
      direction->id = ParseInt(id);
      if (direction->id < 0 || direction->id > dab::kMaxDirectionId || !*text) return RecordError();
      if (!(direction->text = EscapedText(text))) return OutOfSpace();
      directions_.Add(direction);
    }
  }
  return Status::kOk;
}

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
      char16_t* fields[9];
      for (int i = 0; i < 9; ++i) {
        fields[i] = NextField(i == 0 ? line_.get() : nullptr, dab::kFieldSeparator);
        if (!fields[i]) return RecordError();
      }
      int32_t* values[] = {&related->left,      &related->top,        &related->right,
                           &related->bottom,    &related->otherLeft,  &related->otherTop,
                           &related->otherRight, &related->otherBottom};
      for (int i = 0, v = 0; i < 9; ++i)
        if (i != 4) *values[v++] = ParseInt(fields[i]);
      if (!(related->mapName = Text(fields[4]))) return OutOfSpace();
    }
  }
  return Status::kOk;
}

DatabaseLoader::Status DatabaseLoader::ReadImages() {
  Fail(dab::kErrImages);
  if (!file_.FindSection(dab::kImagesTag)) return Status::kFailed;
  auto* images = arena_.Place<Images>();
  if (!images) return OutOfSpace();
  if (ReadLine() < 0) line_[0] = 0;  // a tag on the last line names no picture
  if (!(images->fileName = Text(line_.get()))) return OutOfSpace();
  map_.images = images;
  return Status::kOk;
}

DatabaseLoader::Status DatabaseLoader::ReadOverviewImage() {
  if (!file_.FindSection(dab::kOverviewImageTag)) return Status::kOk;
  auto* overview = arena_.Place<OverviewImage>();
  if (!overview) return OutOfSpace();
  map_.overviewImage = overview;
  if (ReadLine() < 0) return RecordError();
  char16_t* fileName = NextField(line_.get(), dab::kFieldSeparator);
  if (!fileName) return RecordError();
  int32_t* values[] = {&overview->left, &overview->top, &overview->right, &overview->bottom};
  for (int32_t* value : values) {
    LOADER_REQUIRE_FIELD(field);
    *value = ParseInt(field);
  }
  if (!(overview->fileName = Text(fileName))) return OutOfSpace();
  return Status::kOk;
}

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
      char16_t* field = NextField(line_.get(), dab::kFieldSeparator);
      for (double* value : degrees) {
        if (!field) return RecordError();
        *value = ParseDouble(field);
        field = NextField(nullptr, dab::kFieldSeparator);
      }
      for (int32_t* value : pixels) {
        if (!field) return RecordError();
        *value = ParseInt(field);
        field = NextField(nullptr, dab::kFieldSeparator);
      }
      area->longitudeSpan = area->rightLongitude - area->leftLongitude;
      if (area->longitudeSpan < 0) area->longitudeSpan += 360;
      area->latitudeSpan = area->topLatitude - area->bottomLatitude;
      area->width = static_cast<int32_t>(int64_t{area->right} - area->left);
      area->height = static_cast<int32_t>(int64_t{area->bottom} - area->top);
    }
  }
  return Status::kOk;
}

DatabaseLoader::Status DatabaseLoader::Finish() {
  map_.hasLiveInfo = file_.FindSection(dab::kLiveInfoTag) ? 1 : 0;
  file_.Close();
  if (arena_.used() > arena_.reservedSize()) return OutOfSpace();
  arena_.ShrinkToUsed();
  map_.committedSize = static_cast<uint32_t>(arena_.committedSize());
  map_.errorText[0] = 0;
  map_.loaded = 1;
  return Status::kOk;
}

}  // namespace loader
