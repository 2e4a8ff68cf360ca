// The records of a loaded map. They live in the map's arena (one block, see
// arena.h), point at each other and at their texts in the same block, and are
// never copied or moved. Lists are singly linked through `next` in file order.
// Times and frequencies are tenths of a minute.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "database/database_format.h"

// A reference from one record of the arena to another, kept as the distance between
// them in 4-byte units (every record starts at a multiple of 4): records never move,
// so the distance stays right, and it takes half a pointer's room. Flows and nodes are
// most of a large model. It reads and assigns like a pointer; it cannot be copied,
// because a copy elsewhere would point elsewhere. Reach: 8 GiB either way, more than
// the loader ever reserves (kMaxArenaBytes).
template <typename T>
class ArenaLink {
 public:
  ArenaLink() = default;
  ArenaLink(const ArenaLink&) = delete;
  ArenaLink& operator=(const ArenaLink& other) { return *this = other.get(); }
  ArenaLink& operator=(T* target) {
    const intptr_t bytes = reinterpret_cast<intptr_t>(target) - reinterpret_cast<intptr_t>(this);
    // A target outside this record's arena would be silently wrong: catch it in testing.
    assert(!target || (bytes % 4 == 0 && bytes / 4 >= INT32_MIN && bytes / 4 <= INT32_MAX));
    distance_ = target ? static_cast<int32_t>(bytes >> 2) : 0;
    return *this;
  }
  T* get() const {
    return distance_ ? reinterpret_cast<T*>(reinterpret_cast<intptr_t>(this) +
                                            static_cast<intptr_t>(distance_) * 4)
                     : nullptr;
  }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }

 private:
  int32_t distance_ = 0;  // 0: null (a record never refers to itself through a link)
};

struct DatabaseVersion {
  const char16_t* text;  // the whole version line
  int32_t number;        // its leading integer
};

struct MapName {
  const char16_t* name;
  const char16_t* secondText;
  const char16_t* thirdText;
};

struct Information {
  const char16_t* title;  // "&#0044;" already turned into ","
  const char16_t* page;   // an HTML fragment, escapes kept
  Information* next;
};

struct Location;

struct Category {
  int32_t kind;        // 1: not browsed or searched; 2: never labelled nor tapped
  int32_t markerZoom;  // percent; 0 = never
  int32_t labelZoom;   // percent; 0 = never
  int32_t red, green, blue;
  const char16_t* name;
  Location* firstLocation;
  Category* next;
};

struct Location {
  int32_t id;
  uint32_t position;      // picture pixels: x in the high 16 bits, y in the low 16
  const char16_t* name;   // null for an unnamed point (a bend of a line)
  const char16_t* details;  // HTML, or null
  float latitude;         // degrees; 0 with longitude 0 = not given
  float longitude;
  Location* next;         // next location of the same category

  int x() const { return static_cast<int>(position >> 16); }
  int y() const { return static_cast<int>(position & 0xFFFF); }
};

inline uint32_t PackPosition(int x, int y) {
  return (static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(y) & 0xFFFF);
}

struct Line {
  int32_t id;
  int32_t red, green, blue;
  int32_t style;  // 2 = hollow (a colour band with a white core)
  const char16_t* name;
  Line* next;
  int32_t avoided;  // the journey planner must not use it
};

struct Direction {
  int32_t id;
  const char16_t* text;
  Direction* next;
};

struct Flow;

struct FlowNode {
  ArenaLink<Location> location;
  ArenaLink<Flow> firstFlow;  // first outgoing flow
  ArenaLink<FlowNode> next;   // nodes in order of first appearance in the flows, then the glue
  // Route search state.
  int32_t bestTime;
  int32_t bestChanges;
  ArenaLink<Flow> bestFlow;
  int32_t mark;
};
static_assert(sizeof(FlowNode) == 28, "seven words a node");

struct Flow {
  ArenaLink<FlowNode> from;
  int32_t serviceIn;   // service at the start of the hop
  int32_t serviceOut;  // service it continues as (differs only on glue)
  ArenaLink<FlowNode> to;
  ArenaLink<Line> line;
  ArenaLink<Direction> direction;  // or null
  int32_t frequency;     // 0: boarding is no change and costs no transfer (walking)
  int32_t travelTime;
  ArenaLink<Flow> nextOut;  // next outgoing flow of the same `from` node, in file order
  // Route search state.
  int32_t labelTime;
  int32_t labelChanges;
  ArenaLink<Flow> routeLink;
  int32_t active;
};
static_assert(sizeof(Flow) == dab::kFlowEntryBytes, "thirteen words a flow");

struct FlowSet {
  const char16_t* name;
  const char16_t* categoryName;
  Category* category;
  FlowNode* firstNode;
};

struct RelatedMap {
  int32_t left, top, right, bottom;  // area of this map's picture
  const char16_t* mapName;           // the other map's name, compared exactly
  int32_t otherLeft, otherTop, otherRight, otherBottom;
  RelatedMap* next;
};

struct Images {
  const char16_t* fileName;  // relative to the database's folder
};

struct OverviewImage {
  const char16_t* fileName;
  int32_t left, top, right, bottom;  // the overview's pixels standing for the whole map
};

struct GpsArea {
  double topLatitude, leftLongitude, bottomLatitude, rightLongitude;
  double longitudeSpan;  // right - left, plus 360 across the 180th meridian
  double latitudeSpan;   // top - bottom
  int32_t top, left, bottom, right;  // picture pixels
  int32_t width, height;
  GpsArea* next;
};
