// The timetable variant: which <Flows> section is loaded, the arena space its flows
// need, and the flow graph built from it and its <Glue> section.
#include "database/database_loader.h"
#include "platform/wide_text.h"

namespace loader {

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
  LOADER_REQUIRE_FIELD(lineField);
  char16_t* directionField = NextField(nullptr, dab::kFieldSeparator);
  int32_t service = ParseInt(serviceField);
  Line* line = lines_.Find(ParseInt(lineField));
  Direction* direction;
  if (!line || !ResolveDirection(directionField, &direction)) return RecordError();
  LOADER_REQUIRE_FIELD(frequencyField);
  int32_t frequency = dab::ConvertFrequency(ParseInt(frequencyField), versionNumber_);
  LOADER_REQUIRE_FIELD(firstField);
  int32_t firstId = ParseInt(firstField);
  if (!variantLocations_.Find(firstId)) return RecordError();
  FlowNode* current = NodeFor(firstId);
  if (!current) return OutOfSpace();
  int32_t currentId = firstId;
  for (;;) {
    char16_t* time = NextField(nullptr, dab::kFieldSeparator);
    if (!time) return Status::kOk;
    LOADER_REQUIRE_FIELD(next);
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
  LOADER_REQUIRE_FIELD(fromField);
  int32_t fromId = ParseInt(fromField);
  if (!variantLocations_.Find(fromId)) return RecordError();
  FlowNode* from = NodeFor(fromId);
  if (!from) return OutOfSpace();
  LOADER_REQUIRE_FIELD(lineField);
  Line* line = lines_.Find(ParseInt(lineField));
  char16_t* directionField = NextField(nullptr, dab::kFieldSeparator);
  Direction* direction;
  if (!line || !ResolveDirection(directionField, &direction)) return RecordError();
  LOADER_REQUIRE_FIELD(frequencyField);
  LOADER_REQUIRE_FIELD(timeField);
  LOADER_REQUIRE_FIELD(serviceOutField);
  LOADER_REQUIRE_FIELD(toField);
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

}  // namespace loader
