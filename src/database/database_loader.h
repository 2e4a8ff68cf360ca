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
  ~DatabaseLoader() { FreeTables(); }
  DatabaseLoader(const DatabaseLoader&) = delete;
  DatabaseLoader& operator=(const DatabaseLoader&) = delete;
  int Load(const char16_t* requested);
  // The search graph of the variant the last successful Load read (null without one).
  std::unique_ptr<SearchGraph> TakeSearchGraph() { return std::move(graph_); }

 private:
  enum class Status { kOk, kFailed };

  // Sets errorText to the record error with the offending line; returns kFailed.
  Status RecordError();
  Status Fail(const char16_t* text);
  Status OutOfSpace() { return Fail(dab::kErrInsufficient); }

  using Field = RecordLine::Field;
  // One slot per location id the timetable names, made while the flows are counted.
  struct LocationSlot {
    // In `node`: the category has no location with this id (as far as known yet).
    static constexpr uint32_t kNoLocation = 0x80000000u;
    uint32_t node;   // 0: not named by the timetable; else its node's index + 1, | kNoLocation
    uint32_t flows;  // its out-degree while counting; then where its next flow goes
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
  // Sizes the arena's share of the chosen variant, as the format says, and counts
  // each location's outgoing flows and whether it appears at all.
  Status EstimateFlows(size_t* bytes);
  // Adds the chosen glue section's flows to those counts (nothing is checked here).
  void CountGlue();
  // Finds the glue section of the loaded variant (searched for once, then remembered);
  // the cursor is then on its first line.
  bool FindGlue();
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

  // Gives back the file's bytes from `from` up to the first tag line after it (at most
  // up to `to`), lines already read, when no later section's read can reach them:
  // every list of the families from `firstFamily` on (kLaterLists) that begins before
  // `position` ends before it. A large file held whole beside the growing model is
  // most of a load's peak memory.
  void DropReadLines(uint32_t position, size_t firstFamily, uint32_t from, uint32_t to);
  // Counts a flow from `from` (an id of the flows lines; others are refused later).
  void CountFlow(int32_t from);
  // The slot of a location id; null for an id out of range.
  LocationSlot* SlotOf(int32_t id) const {
    return id >= 0 && id <= dab::kMaxLocationId ? &slots_[static_cast<size_t>(id)] : nullptr;
  }
  // Notes that a location id appears in the timetable: it has a node, numbered in the
  // order the ids first appear (the order the flows lines make them in).
  void CountNode(int32_t id);
  // Gives each node and flow of the variant its place in the arena, and writes the nodes.
  Status PlaceGraph();
  // The slot of a location id of the variant's category with its node; null when the
  // category has no such location (*full: no room for the node).
  LocationSlot* NodeFor(int32_t locationId, bool* full);
  // Asks for the memory a flow to or from this location will touch.
  void Prefetch(int32_t locationId) const;
  bool AddFlow(LocationSlot* from, LocationSlot* to, int32_t serviceIn, int32_t serviceOut,
               Line* line, Direction* direction, int32_t frequency, int32_t time);
  // Ends each node's chain of flows at the last of its run (nextOut null).
  void EndRuns();
  // Field 3 of a flows line and field 4 of a glue line: present; empty or a known id.
  bool ResolveDirection(bool present, Field field, Direction** direction);

  // The list sections read after the locations, in the order they are read; the
  // flows' own lines are followed only by those from kListsAfterFlows on.
  static constexpr size_t kListsAfterFlows = 3;

  CMap& map_;
  Arena& arena_;
  CTextFile file_;
  RecordLine record_;
  std::unique_ptr<char16_t[]> line_;     // the line, for UTF-16 files
  bool hasVariant_ = false;
  uint32_t variantHeader_ = 0;  // where the chosen variant's header line starts
  // Where the chosen glue section's first line starts, once FindGlue has looked.
  static constexpr uint32_t kGlueUnknown = UINT32_MAX, kNoGlue = UINT32_MAX - 1;
  uint32_t glueLine_ = kGlueUnknown;
  int32_t versionNumber_ = 0;

  FirstById<Line> lines_;
  FirstById<Direction> directions_;
  // The location slots, one per possible id (kMaxLocationId + 1), then the id of each
  // node by index, in one block.
  void* tables_ = nullptr;
  LocationSlot* slots_ = nullptr;
  uint32_t* nodeIds_ = nullptr;
  bool MakeTables();
  void FreeTables();
  size_t flowTotal_ = 0;  // flows counted, glue included
  size_t nodeTotal_ = 0;  // locations counted as appearing

  // The numbers of the flows line being read; a line of the buffer's length holds no
  // more fields than this.
  static constexpr uint32_t kMostFields = dab::kLineBufferChars / 2 + 1;
  std::vector<int32_t> fields_;
  // The graph's records: the flows, each node's in one run and the runs in node order,
  // then the nodes in list order.
  FlowNode* nodes_ = nullptr;
  Flow* flows_ = nullptr;
  // Arena bytes the nodes and flows may still take, counted as if each were placed
  // where the one before ended: a file that does not fit fails at the same record as
  // it always has. When the whole graph cannot fit, the load is bound to fail, and
  // nothing is written (nodes_ null); the lines are still read for the right error,
  // and `made_` tells which nodes were counted already.
  size_t graphRoom_ = 0;
  std::vector<uint8_t> made_;
  std::unique_ptr<SearchGraph> graph_;
};

}  // namespace loader

// A field must be there for the record to be valid.
#define LOADER_REQUIRE_FIELD(var) \
  Field var;                      \
  if (!NextField(&var)) return RecordError()
