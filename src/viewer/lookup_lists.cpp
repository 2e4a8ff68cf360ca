/*
 * Builds the lookup screens' lists by walking the map's category chain and each category's
 * location chain in map order, skipping categories of kind 1 and unnamed locations. Name searches
 * fold case on both sides. Sorting is stable through ListsBefore, so equal names keep map order.
 * The search text lives in one static buffer for the whole run.
 */
#include "viewer/lookup_lists.h"

#include <algorithm>

#include "database/map.h"
#include "platform/wide_text.h"

// Folds the prefix once and compares it with the folded head of each item, skipping items shorter
// than the prefix. With an empty prefix the first item matches; with no items the result is -1.
int FirstStartingWith(const std::vector<std::u16string_view>& items, std::u16string_view prefix) {
  const std::u16string folded = FoldCase(prefix);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].size() < folded.size()) continue;
    if (FoldCase(items[i].substr(0, folded.size())) == folded) return static_cast<int>(i);
  }
  return -1;
}

namespace {

bool Listed(const Category& category) { return category.kind != 1; }

}  // namespace

std::vector<const char16_t*> CategoryNames(const CMap& map) {
  std::vector<const char16_t*> names;
  for (const Category* c = map.firstCategory; c; c = c->next) {
    if (!Listed(*c) || c->name == nullptr) continue;
    // Duplicates are found by scanning the names already kept, so n categories cost up to n
    // squared comparisons.
    const bool known = std::any_of(names.begin(), names.end(),
                                   [&](const char16_t* name) { return TextEquals(name, c->name); });
    if (!known) names.push_back(c->name);
  }
  return names;
}

std::vector<Location*> LocationsOfCategoriesNamed(const CMap& map, std::u16string_view name) {
  std::vector<Location*> locations;
  for (const Category* c = map.firstCategory; c; c = c->next) {
    if (!Listed(*c) || View(c->name) != name) continue;
    for (Location* l = c->firstLocation; l; l = l->next) {
      if (l->name != nullptr) locations.push_back(l);
    }
  }
  return locations;
}

std::vector<Location*> SearchLocations(const CMap& map, std::u16string_view text, size_t limit) {
  const std::u16string wanted = FoldCase(text);
  std::vector<Location*> found;
  // Both loops stop as soon as limit places are found, so with limit 100 the 101st match is never
  // examined. An empty text matches every named location, because finding an empty string returns
  // 0.
  for (const Category* c = map.firstCategory; c && found.size() < limit; c = c->next) {
    if (!Listed(*c)) continue;
    for (Location* l = c->firstLocation; l && found.size() < limit; l = l->next) {
      if (l->name == nullptr) continue;
      if (FoldCase(View(l->name)).find(wanted) != std::u16string::npos) found.push_back(l);
    }
  }
  return found;
}

void SortByName(std::vector<Location*>& locations) {
  std::stable_sort(locations.begin(), locations.end(), [](const Location* a, const Location* b) {
    return ListsBefore(View(a->name), View(b->name));
  });
}

std::vector<Information*> SortedInformation(const CMap& map) {
  std::vector<Information*> pages;
  for (Information* page = map.firstInformation; page; page = page->next) pages.push_back(page);
  std::stable_sort(pages.begin(), pages.end(), [](const Information* a, const Information* b) {
    return ListsBefore(View(a->title), View(b->title));
  });
  return pages;
}

// Callers write into this buffer. It holds kSearchTextChars characters including the terminating
// zero and keeps its contents between calls.
char16_t* KeptSearchText() {
  static char16_t text[kSearchTextChars] = u"< ... >";
  return text;
}
