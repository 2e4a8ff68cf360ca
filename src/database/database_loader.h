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
#include "database/record_line.h"
#include "database/search_graph.h"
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
  // The search graph of the variant the last successful Load read (null without one).
  std::unique_ptr<SearchGraph> TakeSearchGraph() { return graph_.Finish(); }

 private:
  enum class Status { kOk, kFailed };

  // Sets errorText to the record error with the offending line; returns kFailed.
  Status RecordError();
  Status Fail(const char16_t* text);
  Status OutOfSpace() { return Fail(dab::kErrInsufficient); }

  using Field = RecordLine::Field;
  // One slot per location id of the variant's category: the first location with that
  // id, its node, and the node's last outgoing flow.
  struct LocationSlot {
    Location* location = nullptr;
    FlowNode* node = nullptr;
    Flow* lastOut = nullptr;
    uint32_t nodeIndex = 0;  // in the search graph
    bool named = false;      // the location has a name
  };

  // Reads the next line into record_: its length as ReadLine gives it (cut to the
  // line buffer), -1 at the end.
  int ReadLine();
  // The next field of record_; false when the line is used up.
  bool NextField(Field* field) { return record_.Next(field); }
  // Reads the next record line of a list section into record_: false at the closing
  // tag; sets *error for an empty line or the end of the file. Comments are skipped
  // where the list allows them.
  bool NextRecord(const char16_t* endTag, bool comments, bool* error);
  // The field of record_ placed in the arena as UTF-16; null when it does not fit.
  const char16_t* Text(Field field);
  // The same with each "&#0044;" turned into ",".
  const char16_t* EscapedText(Field field);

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

  // The slot of a location id of the variant's category, with its node found or
  // created; null when the category has no such location (*full: no room for the node).
  LocationSlot* NodeFor(int32_t locationId, bool* full);
  // Asks for the memory a flow to or from this location will touch.
  void Prefetch(int32_t locationId) const;
  bool AddFlow(LocationSlot* from, LocationSlot* to, int32_t serviceIn, int32_t serviceOut,
               Line* line, Direction* direction, int32_t frequency, int32_t time);
  // Field 3 of a flows line and field 4 of a glue line: present; empty or a known id.
  bool ResolveDirection(bool present, Field field, Direction** direction);

  CMap& map_;
  Arena& arena_;
  CTextFile file_;
  RecordLine record_;
  std::unique_ptr<char16_t[]> line_;     // the line, for UTF-16 files
  std::unique_ptr<char16_t[]> scratch_;  // a text while its escapes are replaced
  bool hasVariant_ = false;
  uint32_t variantHeader_ = 0;  // where the chosen variant's header line starts
  int32_t versionNumber_ = 0;

  FirstById<Line> lines_;
  FirstById<Direction> directions_;
  std::vector<LocationSlot> slots_;
  struct Hop {
    int32_t time, to;
  };
  std::vector<Hop> hops_;  // of the flows line being read
  FlowNode* lastNode_ = nullptr;
  SearchGraphBuilder graph_;
};

}  // namespace loader

// A field must be there for the record to be valid.
#define LOADER_REQUIRE_FIELD(var) \
  Field var;                      \
  if (!NextField(&var)) return RecordError()
