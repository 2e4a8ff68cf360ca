// The words of the map database format and of its loader: section tags, limits and
// the error texts shown to the user. Written once, used everywhere.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dab {

inline constexpr char16_t kVersionTag[] = u"<Mivo Version>";
inline constexpr char16_t kNameTag[] = u"<Name>";
inline constexpr char16_t kInformationTag[] = u"<Information>";
inline constexpr char16_t kLocationsTag[] = u"<Locations>";
inline constexpr char16_t kLocationsEnd[] = u"</Locations>";
inline constexpr char16_t kLinesTag[] = u"<Lines>";
inline constexpr char16_t kLinesEnd[] = u"</Lines>";
inline constexpr char16_t kDirectionsTag[] = u"<Directions>";
inline constexpr char16_t kDirectionsEnd[] = u"</Directions>";
inline constexpr char16_t kFlowsTag[] = u"<Flows>";
inline constexpr char16_t kFlowsEnd[] = u"</Flows>";
inline constexpr char16_t kGlueTag[] = u"<Glue>";
inline constexpr char16_t kGlueEnd[] = u"</Glue>";
inline constexpr char16_t kRelatedMapsTag[] = u"<Related Maps>";
inline constexpr char16_t kRelatedMapsEnd[] = u"</Related Maps>";
inline constexpr char16_t kImagesTag[] = u"<Images>";
inline constexpr char16_t kOverviewImageTag[] = u"<Overview Image>";
inline constexpr char16_t kGpsTag[] = u"<GPS>";
inline constexpr char16_t kGpsEnd[] = u"</GPS>";
inline constexpr char16_t kLiveInfoTag[] = u"<Live Info>";

inline constexpr char16_t kFieldSeparator[] = u",";
inline constexpr char16_t kCommentStart = u';';
inline constexpr char16_t kUserLocationsExtension[] = u"usl";

inline constexpr int kLineBufferChars = 65536;  // LINE_BUFFER_CHARS
inline constexpr int kFlowEntryBytes = 52;      // FLOW_ENTRY_BYTES
inline constexpr double kTextFactor1252 = 2.8;  // arena bytes per file byte
inline constexpr double kTextFactorUtf16 = 1.4;
// The factors above were sized for 4-byte references; flows and nodes keep them (see
// kFlowEntryBytes), but the other records hold 8-byte pointers, so the whole estimate
// scales with the pointer width.
inline constexpr size_t kReferenceScale = sizeof(void*) / 4;
// Flows and nodes refer to each other by 4-byte distances (ArenaLink), which reach
// this far; a file that would need a larger arena is refused as too large to allocate.
inline constexpr size_t kMaxArenaBytes = size_t{8} << 30;
inline constexpr int32_t kMaxLocationId = 100000;
inline constexpr int32_t kMaxLineId = 1000;
inline constexpr int32_t kMaxDirectionId = 1000;
inline constexpr int32_t kFrequencyConversionVersion = 100;
inline constexpr uint32_t kNameReadLimit = 4000;  // bytes the catalogue looks at
inline constexpr int kFlowsNameChars = 2000;

inline constexpr char16_t kErrAlreadyLoaded[] = u"Database already loaded";
inline constexpr char16_t kErrOpen[] = u"Failed to open the database";
inline constexpr char16_t kErrAllocation[] = u"Database memory allocation failure";
inline constexpr char16_t kErrVersion[] = u"Database <Version> Error";
inline constexpr char16_t kErrName[] = u"Database <Name> Error";
inline constexpr char16_t kErrRecord[] = u"Database Error";
inline constexpr char16_t kErrRecordJoin[] = u" - ";
inline constexpr char16_t kErrImages[] = u"Database <Images> Error";
inline constexpr char16_t kErrInsufficient[] = u"Database insufficient memory allocated";
inline constexpr char16_t kErrFlowsHeader[] = u"Failed reading <Flows> header";
inline constexpr char16_t kErrNoVersionSection[] = u"Failed to find <Mivo Version> section";
inline constexpr char16_t kErrNoNameSection[] = u"Failed to find <Name> section";
inline constexpr char16_t kErrNoMapName[] = u"Failed to find Map Name";

// Version-100 databases store frequencies in another scale.
// Saturates instead of overflowing on absurd values.
inline int32_t ConvertFrequency(int32_t value, int32_t version) {
  if (version != kFrequencyConversionVersion) return value;
  int64_t converted = (value >= 20 ? int64_t{value} - 20 : int64_t{value}) * 2;
  if (converted > INT32_MAX) return INT32_MAX;
  if (converted < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(converted);
}

}  // namespace dab
