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
      if (ReadLine() >= 0 && record_.StartsWith(name)) {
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
    // Counting the separators is enough here; the fields are read once, later.
    uint32_t fields = record_.CountFields();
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

bool DatabaseLoader::ResolveDirection(bool present, Field field, Direction** direction) {
  *direction = nullptr;
  if (!present) return false;
  if (field.empty()) return true;
  *direction = directions_.Find(record_.Int(field));
  return *direction != nullptr;
}

DatabaseLoader::LocationSlot* DatabaseLoader::NodeFor(int32_t locationId, bool* full) {
  *full = false;
  if (locationId < 0 || static_cast<size_t>(locationId) >= slots_.size()) return nullptr;
  LocationSlot* slot = &slots_[static_cast<size_t>(locationId)];
  if (!slot->location) return nullptr;
  if (!slot->node) {
    auto* node = arena_.Place<FlowNode>();
    if (!node) {
      *full = true;
      return nullptr;
    }
    node->location = slot->location;
    slot->nodeIndex = graph_.AddNode(node, slot->named);
    if (lastNode_)
      lastNode_->next = node;
    else
      map_.flowSet->firstNode = node;
    lastNode_ = node;
    slot->node = node;
  }
  return slot;
}

void DatabaseLoader::Prefetch(int32_t locationId) const {
  if (locationId < 0 || static_cast<size_t>(locationId) >= slots_.size()) return;
  const LocationSlot& slot = slots_[static_cast<size_t>(locationId)];
  __builtin_prefetch(&slot);
  __builtin_prefetch(slot.lastOut, 1);  // gets its nextOut if the node has flows
}

bool DatabaseLoader::AddFlow(LocationSlot* from, LocationSlot* to, int32_t serviceIn,
                             int32_t serviceOut, Line* line, Direction* direction,
                             int32_t frequency, int32_t time) {
  auto* flow = arena_.Place<Flow>();
  if (!flow) return false;
  flow->from = from->node;
  flow->serviceIn = serviceIn;
  flow->serviceOut = serviceOut;
  flow->to = to->node;
  flow->line = line;
  flow->direction = direction;
  flow->frequency = frequency;
  flow->travelTime = time;
  if (from->lastOut)
    from->lastOut->nextOut = flow;
  else
    from->node->firstFlow = flow;
  from->lastOut = flow;
  graph_.AddFlow(from->nodeIndex, to->nodeIndex, flow);
  return true;
}

DatabaseLoader::Status DatabaseLoader::ReadFlows() {
  if (!hasVariant_) return Status::kOk;
  auto* set = arena_.Place<FlowSet>();
  if (!set) return OutOfSpace();
  map_.flowSet = set;
  file_.Seek(variantHeader_);
  if (ReadLine() < 0) return RecordError();
  Field name, categoryName;
  if (!NextField(&name) || name.empty() || !NextField(&categoryName) || categoryName.empty())
    return RecordError();
  if (!(set->name = Text(name)) || !(set->categoryName = Text(categoryName))) return OutOfSpace();
  for (Category* c = map_.firstCategory; c && !set->category; c = c->next)
    if (TextEquals(c->name, set->categoryName)) set->category = c;
  if (!set->category) return RecordError();
  graph_.Begin(set);

  // As many slots as the category's highest id, so small maps stay cheap.
  int32_t maxId = 0;
  for (Location* l = set->category->firstLocation; l; l = l->next)
    if (l->id > maxId) maxId = l->id;
  try {
    slots_.assign(static_cast<size_t>(maxId) + 1, LocationSlot{});
  } catch (const std::bad_alloc&) {
    return Fail(dab::kErrAllocation);
  }
  for (Location* l = set->category->firstLocation; l; l = l->next) {
    // Ids were checked on reading; the first location with an id is the one found.
    LocationSlot& slot = slots_[static_cast<size_t>(l->id)];
    if (!slot.location) {
      slot.location = l;
      slot.named = l->name != nullptr;  // read here, in order, rather than per node later
    }
  }
  // A line of the buffer's length holds fewer hops than this, so it never grows.
  hops_.reserve(dab::kLineBufferChars / 2);

  for (;;) {
    bool error;
    if (!NextRecord(dab::kFlowsEnd, true, &error)) {
      if (error) return RecordError();
      return Status::kOk;
    }
    if (ReadFlowsLine() != Status::kOk) return Status::kFailed;
  }
}

// A location of the variant's category with its node: a record error when there is
// no such location, out of space when the node does not fit.
#define LOADER_REQUIRE_NODE(var, id)          \
  bool var##Full;                             \
  LocationSlot* var = NodeFor(id, &var##Full); \
  if (!var) return var##Full ? OutOfSpace() : RecordError()

DatabaseLoader::Status DatabaseLoader::ReadFlowsLine() {
  Field serviceField;
  if (!NextField(&serviceField)) return RecordError();
  LOADER_REQUIRE_FIELD(lineField);
  Field directionField;
  bool hasDirection = NextField(&directionField);
  int32_t service = record_.Int(serviceField);
  Line* line = lines_.Find(record_.Int(lineField));
  Direction* direction;
  if (!line || !ResolveDirection(hasDirection, directionField, &direction)) return RecordError();
  LOADER_REQUIRE_FIELD(frequencyField);
  int32_t frequency = dab::ConvertFrequency(record_.Int(frequencyField), versionNumber_);
  LOADER_REQUIRE_FIELD(firstField);
  // The hops are read first and the memory they will touch is asked for all at once:
  // following them one by one would wait for it once per hop.
  hops_.clear();
  bool timeWithoutLocation = false;
  for (Field time, to; NextField(&time);) {
    if (!NextField(&to)) {
      timeWithoutLocation = true;
      break;
    }
    hops_.push_back(Hop{record_.Int(time), record_.Int(to)});
  }
  int32_t firstId = record_.Int(firstField);
  Prefetch(firstId);
  for (const Hop& hop : hops_) Prefetch(hop.to);
  LOADER_REQUIRE_NODE(current, firstId);
  for (const Hop& hop : hops_) {
    LOADER_REQUIRE_NODE(next, hop.to);
    if (!AddFlow(current, next, service, service, line, direction, frequency, hop.time))
      return OutOfSpace();
    current = next;
  }
  return timeWithoutLocation ? RecordError() : Status::kOk;
}

DatabaseLoader::Status DatabaseLoader::ReadGlue() {
  if (!hasVariant_) return Status::kOk;
  std::u16string_view variant = View(map_.flowSet->name);
  file_.Rewind();
  bool found = false;
  while (!found && file_.FindNextSection(dab::kGlueTag))
    found = ReadLine() >= 0 && record_.StartsWith(variant);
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
  Field serviceInField;
  if (!NextField(&serviceInField)) return RecordError();
  LOADER_REQUIRE_FIELD(fromField);
  LOADER_REQUIRE_NODE(from, record_.Int(fromField));
  LOADER_REQUIRE_FIELD(lineField);
  Line* line = lines_.Find(record_.Int(lineField));
  Field directionField;
  bool hasDirection = NextField(&directionField);
  Direction* direction;
  if (!line || !ResolveDirection(hasDirection, directionField, &direction)) return RecordError();
  LOADER_REQUIRE_FIELD(frequencyField);
  LOADER_REQUIRE_FIELD(timeField);
  LOADER_REQUIRE_FIELD(serviceOutField);
  LOADER_REQUIRE_FIELD(toField);
  LOADER_REQUIRE_NODE(to, record_.Int(toField));
  if (!AddFlow(from, to, record_.Int(serviceInField), record_.Int(serviceOutField), line, direction,
               dab::ConvertFrequency(record_.Int(frequencyField), versionNumber_),
               record_.Int(timeField)))
    return OutOfSpace();
  return Status::kOk;
}

#undef LOADER_REQUIRE_NODE

}  // namespace loader
