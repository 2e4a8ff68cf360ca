// The timetable variant: which <Flows> section is loaded, the arena space its flows
// need, and the flow graph built from it and its <Glue> section.
#include "database/database_loader.h"

#include <algorithm>
#include <cstdlib>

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

bool DatabaseLoader::MakeTables() {
  FreeTables();
  constexpr size_t kIds = static_cast<size_t>(dab::kMaxLocationId) + 1;
  // Zeroed lazily: a small map touches a few pages of them.
  tables_ = std::calloc(kIds, sizeof(LocationSlot) + sizeof(uint32_t));
  if (!tables_) return false;
  slots_ = static_cast<LocationSlot*>(tables_);
  nodeIds_ = reinterpret_cast<uint32_t*>(slots_ + kIds);
  return true;
}

void DatabaseLoader::FreeTables() {
  std::free(tables_);
  tables_ = nullptr;
  slots_ = nullptr;
  nodeIds_ = nullptr;
}

void DatabaseLoader::CountNode(int32_t id) {
  LocationSlot* slot = SlotOf(id);
  if (slot == nullptr || slot->node) return;
  nodeIds_[nodeTotal_] = static_cast<uint32_t>(id);
  slot->node = static_cast<uint32_t>(++nodeTotal_) | LocationSlot::kNoLocation;
}

void DatabaseLoader::CountFlow(int32_t from) {
  ++flowTotal_;
  // Even an absurd count stays far below 32 bits: the arena's ceiling holds far fewer flows.
  if (LocationSlot* slot = SlotOf(from)) ++slot->flows;
}

DatabaseLoader::Status DatabaseLoader::EstimateFlows(size_t* bytes) {
  *bytes = 0;
  if (!hasVariant_) return Status::kOk;
  if (!MakeTables()) return Fail(dab::kErrAllocation);
  fields_.resize(kMostFields);
  file_.Seek(variantHeader_);
  ReadLine();  // the header
  for (;;) {
    bool error;
    if (!NextRecord(dab::kFlowsEnd, true, &error)) {
      if (error) return RecordError();
      return Status::kOk;
    }
    // Fields 1-4 are skipped; from field 5 on, every second one is a location. A
    // time without a location after it adds nothing (the line is refused later).
    uint64_t empty;
    const uint32_t count = record_.IntFields(fields_.data(), kMostFields, &empty);
    if (count < 5) return RecordError();
    const int32_t* ids = fields_.data() + 4;
    const uint32_t hops = (count - 5) / 2;
    int32_t from = ids[0];
    CountNode(from);
    for (uint32_t i = 1; i <= hops; ++i) {
      const int32_t id = ids[2 * i];
      CountFlow(from);
      CountNode(id);
      from = id;
    }
    *bytes += dab::kFlowEntryBytes * (size_t{hops} + 1);
  }
}

bool DatabaseLoader::FindGlue() {
  if (glueLine_ == kGlueUnknown) {
    glueLine_ = kNoGlue;
    std::u16string_view variant = View(map_.flowSet->name);
    file_.Rewind();
    while (file_.FindNextSection(dab::kGlueTag)) {
      if (ReadLine() >= 0 && record_.StartsWith(variant)) {
        glueLine_ = file_.Tell();
        break;
      }
    }
  }
  if (glueLine_ == kNoGlue) return false;
  file_.Seek(glueLine_);
  return true;
}

void DatabaseLoader::CountGlue() {
  if (!FindGlue()) return;
  for (;;) {
    bool error;
    if (!NextRecord(dab::kGlueEnd, true, &error)) return;
    // As ReadGlueLine takes them: the from node once field 2 is there, the flow and
    // its to node once all eight are.
    Field fields[8];
    int count = 0;
    while (count < 8 && NextField(&fields[count])) ++count;
    if (count >= 2) CountNode(record_.Int(fields[1]));
    if (count < 8) continue;
    CountFlow(record_.Int(fields[1]));
    CountNode(record_.Int(fields[7]));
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
  LocationSlot* slot = SlotOf(locationId);
  // Every id of the lines was counted, so each has a node unless out of range.
  if (!slot || !slot->node || (slot->node & LocationSlot::kNoLocation)) return nullptr;
  if (!nodes_) {
    // The graph cannot fit: count the node where it would have been made.
    uint8_t& made = made_[slot->node - 1];
    if (!made) {
      if (graphRoom_ < sizeof(FlowNode)) {
        *full = true;
        return nullptr;
      }
      graphRoom_ -= sizeof(FlowNode);
      made = 1;
    }
  }
  return slot;
}

void DatabaseLoader::Prefetch(int32_t locationId) const {
  if (const LocationSlot* slot = SlotOf(locationId)) __builtin_prefetch(slot);
}

bool DatabaseLoader::AddFlow(LocationSlot* from, LocationSlot* to, int32_t serviceIn,
                             int32_t serviceOut, Line* line, Direction* direction,
                             int32_t frequency, int32_t time) {
  if (time < 0) graph_->searchable = false;
  graph_->totalTravelTime += time;
  if (!nodes_) {
    if (graphRoom_ < sizeof(Flow)) return false;
    graphRoom_ -= sizeof(Flow);
    return true;
  }
  // The counts gave each node exactly the run its flows fill; the bound keeps a slip
  // there inside the block.
  const uint32_t at = from->flows++;
  if (at >= flowTotal_) return false;
  // The block is fresh and zero-filled, so the search fields need no writing.
  Flow* flow = flows_ + at;
  flow->from = nodes_ + (from->node - 1);
  flow->serviceIn = serviceIn;
  flow->serviceOut = serviceOut;
  flow->to = nodes_ + (to->node - 1);
  flow->line = line;
  flow->direction = direction;
  flow->frequency = frequency;
  flow->travelTime = time;
  // Every flow but the last of its node's run is followed by the next; the last ones
  // are ended once all are read (EndRuns), which spares a look-up per flow.
  flow->nextOut = flow + 1;
  return true;
}

DatabaseLoader::Status DatabaseLoader::PlaceGraph() {
  Category* category = map_.flowSet->category;
  const uint32_t nodeTotal = static_cast<uint32_t>(nodeTotal_);
  try {
    graph_ = std::make_unique<SearchGraph>();
    graph_->firstOut.resize(nodeTotal_ + 1);
    graph_->named.assign(nodeTotal_, 0);
  } catch (const std::bad_alloc&) {
    return Fail(dab::kErrAllocation);
  }
  graph_->source = map_.flowSet;

  // The flows first, then the nodes; as the old placement, one after another, left
  // the arena, so the records after them lie where they always did.
  graphRoom_ = arena_.room();
  const bool fits = flowTotal_ <= UINT32_MAX - 1 && flowTotal_ <= graphRoom_ / sizeof(Flow) &&
                    nodeTotal_ <= (graphRoom_ - flowTotal_ * sizeof(Flow)) / sizeof(FlowNode);
  if (fits) {
    auto* block = static_cast<uint8_t*>(
        arena_.TakeRoom(flowTotal_ * sizeof(Flow) + nodeTotal_ * sizeof(FlowNode)));
    flows_ = reinterpret_cast<Flow*>(block);
    nodes_ = reinterpret_cast<FlowNode*>(block + flowTotal_ * sizeof(Flow));
  } else {
    made_.assign(nodeTotal_, 0);
  }
  graph_->firstFlow = flows_;
  graph_->firstNode = nodes_;

  // Each node's run of flows, the runs in node order.
  uint32_t runStart = 0;
  for (uint32_t i = 0; i < nodeTotal; ++i) {
    LocationSlot& slot = slots_[nodeIds_[i]];
    const uint32_t count = slot.flows;
    slot.flows = runStart;
    graph_->firstOut[i] = runStart;
    if (nodes_) {
      FlowNode* node = new (nodes_ + i) FlowNode{};
      if (count) node->firstFlow = flows_ + runStart;
      if (i + 1 < nodeTotal) node->next = node + 1;
    }
    runStart += count;
  }
  graph_->firstOut[nodeTotal] = runStart;
  if (nodes_ && nodeTotal) map_.flowSet->firstNode = nodes_;
  // The first location with an id is the one its node stands for.
  for (Location* l = category->firstLocation; l; l = l->next) {
    LocationSlot* slot = SlotOf(l->id);
    if (!slot || !(slot->node & LocationSlot::kNoLocation)) continue;
    slot->node &= ~LocationSlot::kNoLocation;
    const uint32_t index = slot->node - 1;
    graph_->named[index] = l->name ? 1 : 0;
    if (nodes_) nodes_[index].location = l;
  }
  return Status::kOk;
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
  const uint32_t firstLine = file_.Tell();
  CountGlue();
  if (PlaceGraph() != Status::kOk) return Status::kFailed;
  file_.Seek(firstLine);

  // The lines read are given back as the reading passes whole huge pages of them.
  constexpr uint32_t kDropStep = kLargeBlockBytes;
  uint32_t dropAt = variantHeader_ + kDropStep;
  for (;;) {
    bool error;
    if (!NextRecord(dab::kFlowsEnd, true, &error)) {
      if (error) return RecordError();
      DropReadLines(variantHeader_, kListsAfterFlows, variantHeader_, file_.LineStart());
      return Status::kOk;
    }
    if (file_.LineStart() >= dropAt) {
      DropReadLines(variantHeader_, kListsAfterFlows, variantHeader_, file_.LineStart());
      dropAt = file_.LineStart() + kDropStep;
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
  // All of a flows line's fields are numbers: read in one walk. Every fault of a line
  // gives the same record error, so only out of space must be told apart, in the order
  // the hops are made.
  uint64_t empty;
  const uint32_t count = record_.IntFields(fields_.data(), kMostFields, &empty);
  if (count < 2) return RecordError();
  const int32_t* field = fields_.data();
  Line* line = lines_.Find(field[1]);
  Direction* direction = nullptr;
  if (!line || count < 3) return RecordError();
  if (!(empty & 4) && !(direction = directions_.Find(field[2]))) return RecordError();
  if (count < 5) return RecordError();
  const int32_t service = field[0];
  const int32_t frequency = dab::ConvertFrequency(field[3], versionNumber_);
  // From field 5 on, a location, then (time, location) pairs.
  const int32_t* ids = field + 4;
  const uint32_t hops = (count - 5) / 2;
  // The memory the hops will touch is asked for before any is followed: following them
  // one by one would wait for it once per hop. Each location's slot, then the place in
  // the block its flow goes to, anywhere in the block.
  for (uint32_t i = 0; i <= hops; ++i) Prefetch(ids[2 * i]);
  if (flows_) {
    for (uint32_t i = 0; i < hops; ++i)
      if (const LocationSlot* slot = SlotOf(ids[2 * i])) __builtin_prefetch(flows_ + slot->flows, 1);
  }
  LOADER_REQUIRE_NODE(current, ids[0]);
  for (uint32_t i = 1; i <= hops; ++i) {
    LOADER_REQUIRE_NODE(next, ids[2 * i]);
    if (!AddFlow(current, next, service, service, line, direction, frequency, ids[2 * i - 1]))
      return OutOfSpace();
    current = next;
  }
  // A time without a location after it.
  return (count - 5) % 2 ? RecordError() : Status::kOk;
}

void DatabaseLoader::EndRuns() {
  if (!flows_) return;
  const auto& firstOut = graph_->firstOut;
  for (size_t i = 1; i < firstOut.size(); ++i)
    if (firstOut[i] > firstOut[i - 1]) flows_[firstOut[i] - 1].nextOut = nullptr;
}

DatabaseLoader::Status DatabaseLoader::ReadGlue() {
  if (!hasVariant_) return Status::kOk;
  if (FindGlue()) {
    for (;;) {
      bool error;
      if (!NextRecord(dab::kGlueEnd, true, &error)) {
        if (error) return RecordError();
        break;
      }
      if (ReadGlueLine() != Status::kOk) return Status::kFailed;
    }
  }
  EndRuns();
  return Status::kOk;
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
