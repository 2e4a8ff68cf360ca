/*
 * Saves and restores a map's state between runs as values in the settings store, each named by
 * ValueName from the map's name and a suffix. SaveMapState writes numbers as they are and each
 * selected record by its name or title. RestoreMapState reads the values back and turns each name
 * into a record again by searching the map's lists, doing so only for lists that are present. Both
 * hold a SettingsBatch for the whole call. RememberView copies the live view into viewX, viewY and
 * viewZoom, so a current view reaches the store only if it runs before SaveMapState.
 */
#include "database/map_state.h"

#include <string>

#include "database/map.h"
#include "database/map_queries.h"
#include "database/text_fields.h"
#include "mapview/image.h"
#include "platform/registry_value.h"
#include "platform/wide_text.h"

namespace {

// The read limit is in bytes and each UTF-16 unit takes two, so 1000 bytes give 500 units.
constexpr int kTextChars = kStateTextReadBytes / 2;

// "<mapName><suffix>", bounded like the 500-character buffer it stands for.
class ValueName {
 public:
  // Both calls are given the buffer's size; map "Metro" with " View X" gives "Metro View X".
  ValueName(const CMap& map, const char16_t* suffix) {
    CopyText(text_, kStateValueNameChars, map.mapName);
    AppendText(text_, kStateValueNameChars, suffix);
  }
  // The conversion lets a temporary ValueName be passed as the value name; it lives to the end of
  // the full expression, so the pointer stays valid for the call.
  operator const char16_t*() const { return text_; }

 private:
  char16_t text_[kStateValueNameChars];
};

// Reads a text value into `text`, which is emptied first: a missing value reads as "".
void ReadText(const CMap& map, const char16_t* suffix, char16_t (&text)[kTextChars]) {
  // An empty buffer makes named() in RestoreMapState find nothing when the value is missing.
  text[0] = 0;
  ReadTextValue(ValueName(map, suffix), text, kTextChars, kStateTextReadBytes);
}

// A null name is written as an empty text, which RestoreMapState then treats as no selection.
void WriteName(const CMap& map, const char16_t* suffix, const char16_t* name) {
  WriteTextValue(ValueName(map, suffix), name ? name : u"");
}

// The ids of the avoided lines, "3,12", kept within 499 characters: an id that does
// not fit is left out.
void AvoidedLineIds(const CMap& map, char16_t (&text)[kLinesToAvoidChars]) {
  text[0] = 0;
  size_t length = 0;
  for (const Line* line = map.firstLine; line; line = line->next) {
    if (!line->avoided) continue;
    std::u16string id = FromUtf8(std::to_string(line->id));
    // Every id but the first written gets a leading comma, so the text reads "3,12".
    if (length > 0) id.insert(id.begin(), u',');
    // With length 497, the entry ",12" would reach 500 units and is skipped; a later, shorter id
    // may still fit.
    if (length + id.size() > kLinesToAvoidChars - 1) continue;
    length = AppendText(text, kLinesToAvoidChars, id);
  }
}

}  // namespace

void SaveMapState(const CMap& map) {
  // The batch lives until the function returns, so every write below happens inside it.
  SettingsBatch batch;
  WriteDwordValue(ValueName(map, kStateViewX), map.viewX);
  WriteDwordValue(ValueName(map, kStateViewY), map.viewY);
  WriteDwordValue(ValueName(map, kStateViewZoom), map.viewZoom);
  if (map.startLocation) WriteName(map, kStateLocationStart, map.startLocation->name);
  if (map.endLocation) WriteName(map, kStateLocationEnd, map.endLocation->name);
  if (map.informationCategory)
    WriteName(map, kStateInformationCategory, map.informationCategory->title);
  if (map.browseCategory) WriteName(map, kStateBrowseCategory, map.browseCategory->name);
  if (map.browseLocation) WriteName(map, kStateBrowseLocation, map.browseLocation->name);
  if (map.flowSet) WriteName(map, kStateFlowsName, map.flowSet->name);
  // Written only when lines are loaded, even if none is avoided; the empty text then clears a list
  // saved earlier.
  if (map.firstLine) {
    char16_t ids[kLinesToAvoidChars];
    AvoidedLineIds(map, ids);
    WriteTextValue(ValueName(map, kStateLinesToAvoid), ids);
  }
  WriteDwordValue(ValueName(map, kStateTransferTime), map.transferTime);
}

void RestoreMapState(CMap& map) {
  SettingsBatch batch;
  ReadDwordValue(ValueName(map, kStateViewX), &map.viewX);
  ReadDwordValue(ValueName(map, kStateViewY), &map.viewY);
  ReadDwordValue(ValueName(map, kStateViewZoom), &map.viewZoom);

  char16_t text[kTextChars];
  // An empty text finds no record: a missing value must not pick a record whose name
  // or title happens to be empty.
  auto named = [&text] { return text[0] ? text : nullptr; };
  // Start and end are searched for among the locations of the variant's category; with no category
  // the search starts from null.
  if (map.flowSet) {
    Location* first = map.flowSet->category ? map.flowSet->category->firstLocation : nullptr;
    ReadText(map, kStateLocationStart, text);
    map.startLocation = named() ? FindLocationByName(text, first) : nullptr;
    ReadText(map, kStateLocationEnd, text);
    map.endLocation = named() ? FindLocationByName(text, first) : nullptr;
  }
  if (map.firstInformation) {
    ReadText(map, kStateInformationCategory, text);
    map.informationCategory =
        named() ? FindInformationByTitle(text, map.firstInformation) : nullptr;
  }
  // Unlike start, end and the information page, which keep their old value when their list is
  // absent, the browse selection is cleared first.
  map.browseCategory = nullptr;
  if (map.firstCategory) {
    ReadText(map, kStateBrowseCategory, text);
    if (named()) map.browseCategory = FindCategoryByName(text, map.firstCategory);
  }
  map.browseLocation = nullptr;
  // This lookup depends on the browse category restored just above, so it must come after it.
  if (map.browseCategory) {
    ReadText(map, kStateBrowseLocation, text);
    if (named()) map.browseLocation = FindLocationByName(text, map.browseCategory->firstLocation);
  }
  // The variant name goes to requestedFlowsName with its own limits, whether or not the database
  // is loaded.
  ReadTextValue(ValueName(map, kStateFlowsName), map.requestedFlowsName, kRequestedFlowsChars,
                kStateFlowsNameReadBytes);
  if (map.firstLine) {
    ReadText(map, kStateLinesToAvoid, text);
    // NextField splits the text in place at commas, so "3,12" gives "3" and then "12". Flags
    // already set are never cleared.
    for (char16_t* field = NextField(text, u","); field; field = NextField(nullptr, u",")) {
      int32_t id = ParseInt(field);
      // Each id is searched from the first line, and every line with that id is marked.
      for (Line* line = map.firstLine; line; line = line->next)
        if (line->id == id) line->avoided = 1;
    }
  }
  ReadDwordValue(ValueName(map, kStateTransferTime), &map.transferTime);
}

void RememberView(CMap& map) {
  // Without a view the stored position and zoom are left as they were.
  if (!map.view) return;
  const MapPoint centre = map.view->GetViewCentre();
  map.viewX = centre.x;
  map.viewY = centre.y;
  map.viewZoom = map.view->GetZoomPercent();
}
