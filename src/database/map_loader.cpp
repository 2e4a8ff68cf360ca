// CMap::LoadDatabase: reads a map database into the arena. Each family of sections
// is looked for from the start of the file, so sections may come in any order.
#include <memory>
#include <new>
#include <vector>

#include "database/database_format.h"
#include "database/map.h"
#include "database/text_fields.h"
#include "platform/file_io.h"
#include "platform/path.h"
#include "platform/wide_text.h"

namespace {

// Appends records to a singly linked list in O(1), keeping file order.
template <typename T>
class ListAppender {
 public:
  explicit ListAppender(T** head) : link_(head) {
    while (*link_) link_ = &(*link_)->next;
  }
  void Append(T* record) {
    *link_ = record;
    link_ = &record->next;
  }

 private:
  T** link_;
};

// First record with each id, as a walk of the list from its head would find it.
template <typename T>
class FirstById {
 public:
  bool Init(int32_t maxId) {
    try {
      slots_.assign(static_cast<size_t>(maxId) + 1, nullptr);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  void Add(T* record) {
    if (record->id >= 0 && static_cast<size_t>(record->id) < slots_.size() && !slots_[record->id])
      slots_[record->id] = record;
  }
  T* Find(int32_t id) const {
    return id >= 0 && static_cast<size_t>(id) < slots_.size() ? slots_[id] : nullptr;
  }

 private:
  std::vector<T*> slots_;
};

class DatabaseLoader {
 public:
  explicit DatabaseLoader(CMap& map) : map_(map), arena_(map.arena) {}
  int Load(const char16_t* requested);

 private:
  enum class Status { kOk, kFailed };

  // Sets errorText to the record error with the offending line; returns kFailed.
  Status RecordError();
  Status Fail(const char16_t* text);
  Status OutOfSpace() { return Fail(dab::kErrInsufficient); }

  int ReadLine() { return file_.ReadLine(line_.get(), dab::kLineBufferChars); }
  // Reads the next record line of a list section into line_: false at the closing
  // tag; sets *error for an empty line or the end of the file. Comments are skipped
  // where the list allows them.
  bool NextRecord(const char16_t* endTag, bool comments, bool* error);
  const char16_t* Text(const char16_t* text);
  const char16_t* EscapedText(char16_t* field);

  Status ChooseVariant(const char16_t* requested);
  Status EstimateFlows(size_t* bytes);
  Status Reserve(size_t flowBytes);
  Status ReadVersion();
  Status ReadName();
  Status ReadInformation();
  Status ReadLocations();
  Status ReadLocation(ListAppender<Location>& locations);
  Status ReadLines();
  Status ReadDirections();
  void CountVariants();
  Status ReadFlows();
  Status ReadFlowsLine();
  Status ReadGlue();
  Status ReadGlueLine();
  Status ReadRelatedMaps();
  Status ReadImages();
  Status ReadOverviewImage();
  Status ReadGpsAreas();
  Status Finish();

  // Finds or creates the node of a location id of the variant's category.
  FlowNode* NodeFor(int32_t locationId);
  // `fromId` is the id of from's location, passed to spare a walk to the record.
  bool AddFlow(FlowNode* from, int32_t fromId, FlowNode* to, int32_t serviceIn, int32_t serviceOut,
               Line* line, Direction* direction, int32_t frequency, int32_t time);
  // Field 3 of a flows line and field 4 of a glue line: present; empty or a known id.
  bool ResolveDirection(const char16_t* field, Direction** direction);

  CMap& map_;
  Arena& arena_;
  CTextFile file_;
  std::unique_ptr<char16_t[]> line_;
  bool hasVariant_ = false;
  uint32_t variantHeader_ = 0;  // where the chosen variant's header line starts
  int32_t versionNumber_ = 0;

  FirstById<Line> lines_;
  FirstById<Direction> directions_;
  FirstById<Location> variantLocations_;
  struct NodeSlot {
    FlowNode* node = nullptr;
    Flow* lastOut = nullptr;
  };
  std::vector<NodeSlot> nodes_;  // by location id, for the variant's category
  FlowNode** nodeTail_ = nullptr;
};

DatabaseLoader::Status DatabaseLoader::Fail(const char16_t* text) {
  CopyText(map_.errorText, kPathChars, text);
  return Status::kFailed;
}

DatabaseLoader::Status DatabaseLoader::RecordError() {
  CopyText(map_.errorText, kPathChars, dab::kErrRecord);
  size_t length = AppendText(map_.errorText, kPathChars, dab::kErrRecordJoin);
  int capacity = 2 * (130 - static_cast<int>(length));
  file_.RereadLine(map_.errorText + length, capacity);
  return Status::kFailed;
}

bool DatabaseLoader::NextRecord(const char16_t* endTag, bool comments, bool* error) {
  *error = false;
  for (;;) {
    int length = ReadLine();
    if (length <= 0) {
      *error = true;
      return false;
    }
    if (comments && line_[0] == dab::kCommentStart) continue;
    if (TextEquals(line_.get(), endTag)) return false;
    return true;
  }
}

const char16_t* DatabaseLoader::Text(const char16_t* text) { return arena_.PlaceText(View(text)); }

const char16_t* DatabaseLoader::EscapedText(char16_t* field) {
  ReplaceAll(field, dab::kEscapeCapacity, kCommaEscape, u",");
  return Text(field);
}

// A field must be there for the record to be valid; the macro keeps each read short.
#define REQUIRE_FIELD(var)                      \
  char16_t* var = NextField(nullptr, dab::kFieldSeparator); \
  if (!var) return RecordError()

DatabaseLoader::Status DatabaseLoader::ChooseVariant(const char16_t* requested) {
  if (requested) {
    file_.Rewind();
    std::u16string_view name = View(requested);
    while (file_.FindNextSection(dab::kFlowsTag)) {
      uint32_t header = file_.Tell();
      if (ReadLine() >= 0 && StartsWith(View(line_.get()), name)) {
        hasVariant_ = true;
        variantHeader_ = header;
        return Status::kOk;
      }
    }
  }
  if (file_.FindSection(dab::kFlowsTag)) {
    hasVariant_ = true;
    variantHeader_ = file_.Tell();
  }
  return Status::kOk;
}

DatabaseLoader::Status DatabaseLoader::EstimateFlows(size_t* bytes) {
  *bytes = 0;
  if (!hasVariant_) return Status::kOk;
  file_.Seek(variantHeader_);
  ReadLine();  // the header
  for (;;) {
    bool error;
    if (!NextRecord(dab::kFlowsEnd, true, &error)) {
      if (error) return RecordError();
      return Status::kOk;
    }
    int fields = 0;
    for (char16_t* f = NextField(line_.get(), dab::kFieldSeparator); f;
         f = NextField(nullptr, dab::kFieldSeparator)) {
      ++fields;
    }
    if (fields < 5) return RecordError();
    size_t entries = 1 + static_cast<size_t>(fields - 5) / 2;
    *bytes += dab::kFlowEntryBytes * entries;
  }
}

DatabaseLoader::Status DatabaseLoader::Reserve(size_t flowBytes) {
  char16_t userPath[kPathChars];
  CopyText(userPath, kPathChars, map_.databasePath);
  ChangeExtension(userPath, kPathChars, dab::kUserLocationsExtension);
  double factor =
      file_.encoding() == CTextFile::kCodePage1252 ? dab::kTextFactor1252 : dab::kTextFactorUtf16;
  double estimate = static_cast<double>(flowBytes) + FileSizeOf(NativePath(View(userPath))) +
                    static_cast<double>(file_.size()) * factor;
  estimate *= dab::kReferenceScale;
  if (estimate >= static_cast<double>(SIZE_MAX / 2) ||
      !arena_.Reserve(AlignToPage(static_cast<size_t>(estimate)))) {
    CopyText(map_.errorText, kPathChars, dab::kErrAllocation);
    AppendText(map_.errorText, kPathChars, u" (2)");
    return Status::kFailed;
  }
  return Status::kOk;
}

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
    REQUIRE_FIELD(name);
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
  REQUIRE_FIELD(x);
  REQUIRE_FIELD(y);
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
      REQUIRE_FIELD(red);
      REQUIRE_FIELD(green);
      REQUIRE_FIELD(blue);
      REQUIRE_FIELD(style);
      REQUIRE_FIELD(name);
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
      REQUIRE_FIELD(text);
      direction->id = ParseInt(id);
      if (direction->id < 0 || direction->id > dab::kMaxDirectionId || !*text) return RecordError();
      if (!(direction->text = EscapedText(text))) return OutOfSpace();
      directions_.Add(direction);
    }
  }
  return Status::kOk;
}

void DatabaseLoader::CountVariants() {
  file_.Rewind();
  int32_t count = 0;
  while (file_.FindNextSection(dab::kFlowsTag)) ++count;
  map_.flowsCount = count;
}

bool DatabaseLoader::ResolveDirection(const char16_t* field, Direction** direction) {
  *direction = nullptr;
  if (!field) return false;
  if (!*field) return true;
  *direction = directions_.Find(ParseInt(field));
  return *direction != nullptr;
}

FlowNode* DatabaseLoader::NodeFor(int32_t locationId) {
  Location* location = variantLocations_.Find(locationId);
  if (!location) return nullptr;
  NodeSlot& slot = nodes_[static_cast<size_t>(locationId)];
  if (!slot.node) {
    auto* node = arena_.Place<FlowNode>();
    if (!node) return nullptr;
    node->location = location;
    *nodeTail_ = node;
    nodeTail_ = &node->next;
    slot.node = node;
  }
  return slot.node;
}

bool DatabaseLoader::AddFlow(FlowNode* from, int32_t fromId, FlowNode* to, int32_t serviceIn,
                             int32_t serviceOut, Line* line, Direction* direction,
                             int32_t frequency, int32_t time) {
  auto* flow = arena_.Place<Flow>();
  if (!flow) return false;
  flow->from = from;
  flow->serviceIn = serviceIn;
  flow->serviceOut = serviceOut;
  flow->to = to;
  flow->line = line;
  flow->direction = direction;
  flow->frequency = frequency;
  flow->travelTime = time;
  NodeSlot& slot = nodes_[static_cast<size_t>(fromId)];
  if (slot.lastOut)
    slot.lastOut->nextOut = flow;
  else
    from->firstFlow = flow;
  slot.lastOut = flow;
  return true;
}

DatabaseLoader::Status DatabaseLoader::ReadFlows() {
  if (!hasVariant_) return Status::kOk;
  auto* set = arena_.Place<FlowSet>();
  if (!set) return OutOfSpace();
  map_.flowSet = set;
  file_.Seek(variantHeader_);
  if (ReadLine() < 0) return RecordError();
  char16_t* name = NextField(line_.get(), dab::kFieldSeparator);
  char16_t* categoryName = NextField(nullptr, dab::kFieldSeparator);
  if (!name || !*name || !categoryName || !*categoryName) return RecordError();
  if (!(set->name = Text(name)) || !(set->categoryName = Text(categoryName))) return OutOfSpace();
  for (Category* c = map_.firstCategory; c && !set->category; c = c->next)
    if (TextEquals(c->name, set->categoryName)) set->category = c;
  if (!set->category) return RecordError();

  // Indexes as large as the category's highest id, so small maps stay cheap.
  int32_t maxId = 0;
  for (Location* l = set->category->firstLocation; l; l = l->next)
    if (l->id > maxId) maxId = l->id;
  if (!variantLocations_.Init(maxId)) return Fail(dab::kErrAllocation);
  for (Location* l = set->category->firstLocation; l; l = l->next) variantLocations_.Add(l);
  try {
    nodes_.assign(static_cast<size_t>(maxId) + 1, NodeSlot{});
  } catch (const std::bad_alloc&) {
    return Fail(dab::kErrAllocation);
  }
  nodeTail_ = &set->firstNode;

  for (;;) {
    bool error;
    if (!NextRecord(dab::kFlowsEnd, true, &error)) {
      if (error) return RecordError();
      return Status::kOk;
    }
    if (ReadFlowsLine() != Status::kOk) return Status::kFailed;
  }
}

DatabaseLoader::Status DatabaseLoader::ReadFlowsLine() {
  char16_t* serviceField = NextField(line_.get(), dab::kFieldSeparator);
  if (!serviceField) return RecordError();
  REQUIRE_FIELD(lineField);
  char16_t* directionField = NextField(nullptr, dab::kFieldSeparator);
  int32_t service = ParseInt(serviceField);
  Line* line = lines_.Find(ParseInt(lineField));
  Direction* direction;
  if (!line || !ResolveDirection(directionField, &direction)) return RecordError();
  REQUIRE_FIELD(frequencyField);
  int32_t frequency = dab::ConvertFrequency(ParseInt(frequencyField), versionNumber_);
  REQUIRE_FIELD(firstField);
  int32_t firstId = ParseInt(firstField);
  if (!variantLocations_.Find(firstId)) return RecordError();
  FlowNode* current = NodeFor(firstId);
  if (!current) return OutOfSpace();
  int32_t currentId = firstId;
  for (;;) {
    char16_t* time = NextField(nullptr, dab::kFieldSeparator);
    if (!time) return Status::kOk;
    REQUIRE_FIELD(next);
    int32_t nextId = ParseInt(next);
    if (!variantLocations_.Find(nextId)) return RecordError();
    FlowNode* node = NodeFor(nextId);
    if (!node) return OutOfSpace();
    if (!AddFlow(current, currentId, node, service, service, line, direction, frequency,
                 ParseInt(time)))
      return OutOfSpace();
    current = node;
    currentId = nextId;
  }
}

DatabaseLoader::Status DatabaseLoader::ReadGlue() {
  if (!hasVariant_) return Status::kOk;
  std::u16string_view variant = View(map_.flowSet->name);
  file_.Rewind();
  bool found = false;
  while (!found && file_.FindNextSection(dab::kGlueTag))
    found = ReadLine() >= 0 && StartsWith(View(line_.get()), variant);
  if (!found) return Status::kOk;
  for (;;) {
    bool error;
    if (!NextRecord(dab::kGlueEnd, true, &error)) {
      if (error) return RecordError();
      return Status::kOk;
    }
    if (ReadGlueLine() != Status::kOk) return Status::kFailed;
  }
}

DatabaseLoader::Status DatabaseLoader::ReadGlueLine() {
  char16_t* serviceInField = NextField(line_.get(), dab::kFieldSeparator);
  if (!serviceInField) return RecordError();
  REQUIRE_FIELD(fromField);
  int32_t fromId = ParseInt(fromField);
  if (!variantLocations_.Find(fromId)) return RecordError();
  FlowNode* from = NodeFor(fromId);
  if (!from) return OutOfSpace();
  REQUIRE_FIELD(lineField);
  Line* line = lines_.Find(ParseInt(lineField));
  char16_t* directionField = NextField(nullptr, dab::kFieldSeparator);
  Direction* direction;
  if (!line || !ResolveDirection(directionField, &direction)) return RecordError();
  REQUIRE_FIELD(frequencyField);
  REQUIRE_FIELD(timeField);
  REQUIRE_FIELD(serviceOutField);
  REQUIRE_FIELD(toField);
  int32_t toId = ParseInt(toField);
  if (!variantLocations_.Find(toId)) return RecordError();
  FlowNode* to = NodeFor(toId);
  if (!to) return OutOfSpace();
  if (!AddFlow(from, fromId, to, ParseInt(serviceInField), ParseInt(serviceOutField), line, direction,
               dab::ConvertFrequency(ParseInt(frequencyField), versionNumber_),
               ParseInt(timeField)))
    return OutOfSpace();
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
    REQUIRE_FIELD(field);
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

int DatabaseLoader::Load(const char16_t* requested) {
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
    CountVariants();
    ok = ReadFlows() == Status::kOk && ReadGlue() == Status::kOk &&
         ReadRelatedMaps() == Status::kOk && ReadImages() == Status::kOk &&
         ReadOverviewImage() == Status::kOk && ReadGpsAreas() == Status::kOk &&
         Finish() == Status::kOk;
  }
  if (!ok) {
    file_.Close();
    map_.ReleaseDatabase();
    return 0;
  }
  return 1;
}

}  // namespace

int CMap::LoadDatabase(const char16_t* requested) {
  // The indexes are sized by the id ranges; a machine that cannot give them that
  // memory reports it like any other allocation failure.
  try {
    DatabaseLoader loader(*this);
    return loader.Load(requested);
  } catch (const std::bad_alloc&) {
    CopyText(errorText, kPathChars, dab::kErrAllocation);
    ReleaseDatabase();
    return 0;
  }
}
