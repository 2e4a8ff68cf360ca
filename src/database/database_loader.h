// The loader behind CMap::LoadDatabase, shared by the files that read the
// database: map_loader.cpp (the frame, the arena, the error texts),
// map_sections_loader.cpp (every section but the timetable) and flow_graph_loader.cpp
// (the variant and its flow graph).
#pragma once

#include <memory>
#include <new>
#include <vector>

#include "database/database_format.h"
#include "database/map.h"
#include "database/text_fields.h"

namespace loader {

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

}  // namespace loader

// A field must be there for the record to be valid.
#define LOADER_REQUIRE_FIELD(var)                           \
  char16_t* var = NextField(nullptr, dab::kFieldSeparator); \
  if (!var) return RecordError()
