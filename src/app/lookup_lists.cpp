/*
 * Case folding and ordering for the lookup lists, and the lists themselves drawn from the map.
 * FoldCase maps capitals to lower case by code-point arithmetic over a few fixed ranges.
 * ListsBefore and FirstStartingWith compare through it, so sorting and prefix search ignore case.
 * The map functions walk the category chain and skip categories of kind 1 and unnamed locations;
 * SortedInformation sorts every information page by title.
 */
#include "app/lookup_lists.h"

#include <algorithm>

#include "database/map.h"
#include "platform/wide_text.h"

char16_t FoldCase(char16_t c) {
  // Only A to Z move, by 32: 'Q' becomes 'q'.
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  // 0xC0 to 0xDE shift by 32, except 0xD7; 0xC9 becomes 0xE9.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  // Latin Extended-A pairs: capitals on even code points, except in the two runs
  // where they sit on odd ones.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
    // 0x100 is even and becomes 0x101; 0x101 stays as it is.
    return (c & 1) ? c : static_cast<char16_t>(c + 1);
  }
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
    // In these runs the odd code point is the one that moves: 0x139 becomes 0x13A.
    return (c & 1) ? static_cast<char16_t>(c + 1) : c;
  }
  if (c == 0x178) return 0xFF;
  // 0x391 becomes 0x3B1; 0x3A2 is left as it is.
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<char16_t>(c + 32);
  if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
  // This run sits 80 below its folded form: 0x400 becomes 0x450.
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
  return c;
}

std::u16string FoldCase(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded) c = FoldCase(c);
  return folded;
}

// Folded units decide first, and then the shorter string comes first. Equal folded strings fall
// back to raw code units, so "AB" sorts before "ab" because 0x41 is below 0x61.
bool ListsBefore(std::u16string_view a, std::u16string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t fa = FoldCase(a[i]), fb = FoldCase(b[i]);
    if (fa != fb) return fa < fb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// Returns the first index, in the order given, whose folded start equals the folded prefix, or -1.
// An empty prefix matches index 0 whenever there is an item.
int FirstStartingWith(const std::vector<std::u16string_view>& items, std::u16string_view prefix) {
  const std::u16string folded = FoldCase(prefix);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].size() < folded.size()) continue;
    if (FoldCase(items[i].substr(0, folded.size())) == folded) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Categories of kind 1 are left out of every list below.
bool Listed(const Category& category) { return category.kind != 1; }

}  // namespace

// Names come in first-seen order, each once however many categories share it.
std::vector<const char16_t*> CategoryNames(const CMap& map) {
  std::vector<const char16_t*> names;
  for (const Category* c = map.firstCategory; c; c = c->next) {
    if (!Listed(*c) || c->name == nullptr) continue;
    const bool known = std::any_of(names.begin(), names.end(),
                                   [&](const char16_t* name) { return TextEquals(name, c->name); });
    if (!known) names.push_back(c->name);
  }
  return names;
}

std::vector<Location*> LocationsOfCategoriesNamed(const CMap& map, std::u16string_view name) {
  std::vector<Location*> locations;
  for (const Category* c = map.firstCategory; c; c = c->next) {
    // An exact code-unit match on the name, unlike the case-insensitive search.
    if (!Listed(*c) || View(c->name) != name) continue;
    for (Location* l = c->firstLocation; l; l = l->next) {
      if (l->name != nullptr) locations.push_back(l);
    }
  }
  return locations;
}

// A substring match after folding both sides. Results stop at limit and come in chain order,
// unsorted.
std::vector<Location*> SearchLocations(const CMap& map, std::u16string_view text, size_t limit) {
  const std::u16string wanted = FoldCase(text);
  std::vector<Location*> found;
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
  // The stable sort keeps the chain order among names that compare equal.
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

// One buffer for the whole process, so its text persists from one search to the next.
char16_t* KeptSearchText() {
  static char16_t text[kSearchTextChars] = u"< ... >";
  return text;
}
