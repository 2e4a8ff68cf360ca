// The per-map values kept in the settings store between runs: the view, the journey
// set up (start, end, variant, avoided lines, transfer time) and the information and
// browse selections. Each value is named after the map: "<mapName> View X" and so on,
// so all maps share one key; two maps of the same name share their values.
#pragma once

class CMap;

// Value-name suffixes.
inline constexpr char16_t kStateViewX[] = u" View X";
inline constexpr char16_t kStateViewY[] = u" View Y";
inline constexpr char16_t kStateViewZoom[] = u" View Zoom";
inline constexpr char16_t kStateLocationStart[] = u" Location Start";
inline constexpr char16_t kStateLocationEnd[] = u" Location End";
inline constexpr char16_t kStateInformationCategory[] = u" Information Category";
inline constexpr char16_t kStateBrowseCategory[] = u" Browse Category";
inline constexpr char16_t kStateBrowseLocation[] = u" Browse Location";
inline constexpr char16_t kStateFlowsName[] = u" Flows Name";
inline constexpr char16_t kStateLinesToAvoid[] = u" Lines To Avoid";
inline constexpr char16_t kStateTransferTime[] = u" Transfer Time";

inline constexpr int kStateValueNameChars = 500;  // map name + suffix
inline constexpr int kStateTextReadBytes = 1000;  // texts are read with this limit
inline constexpr int kStateFlowsNameReadBytes = 4000;
inline constexpr int kLinesToAvoidChars = 500;  // 499 characters and the zero

// Notes where the map's view is (its centre and zoom) in viewX, viewY and viewZoom, to be
// put back later; nothing without a view.
void RememberView(CMap& map);

// Writes the map's values. A reference that is null writes nothing, so the value saved
// earlier stays and comes back at the next load. Store failures are silent.
void SaveMapState(const CMap& map);

// Reads the values back. Before the database is loaded this restores the view, the
// variant name and the transfer time; once it is loaded, also the start and end (found
// by name in the variant's category), the information page, the browse selection and
// the avoided lines. A missing number leaves its field as it was; a missing or unknown
// name leaves its reference null.
void RestoreMapState(CMap& map);
