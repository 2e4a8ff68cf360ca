#include "database/forgiving_search.h"

#include <algorithm>
#include <array>
#include <utility>

#include "database/map_records.h"

namespace {

// The accent-free lower-case letter of a Latin-1 or Latin Extended-A character, or 0
// when it has none (then the character is kept as it is, lower-cased where simple).
char16_t BaseLetter(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  static const char kLatin1[] =  // 0xC0 .. 0xFF
      "aaaaaaaceeeeiiiidnooooo_ouuuuytsaaaaaaaceeeeiiiidnooooo_ouuuuyty";
  if (c >= 0xC0 && c <= 0xFF) {
    const char base = kLatin1[c - 0xC0];
    return base == '_' ? c : static_cast<char16_t>(base);
  }
  static const char kExtendedA[] =  // 0x100 .. 0x17F, in pairs of capital and small
      "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkklllllllllln"
      "nnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
  if (c >= 0x100 && c <= 0x17F) return static_cast<char16_t>(kExtendedA[c - 0x100]);
  return c;
}

bool IsWordCharacter(char16_t c) {
  if (c < 0x80) return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
  // Letters beyond ASCII are kept; the common punctuation of those ranges is not.
  return c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x206F);
}

// Short forms riders and maps write, and the word they stand for.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 24> kAbbreviations{{
    {u"st", u"street"},    {u"str", u"street"},     {u"av", u"avenue"},
    {u"ave", u"avenue"},   {u"sq", u"square"},      {u"hts", u"heights"},
    {u"pl", u"place"},     {u"pk", u"park"},        {u"pkwy", u"parkway"},
    {u"blvd", u"boulevard"}, {u"rd", u"road"},      {u"ctr", u"center"},
    {u"centre", u"center"}, {u"jct", u"junction"},  {u"ln", u"lane"},
    {u"dr", u"drive"},     {u"hwy", u"highway"},    {u"expy", u"expressway"},
    {u"sta", u"station"},  {u"stn", u"station"},    {u"ter", u"terrace"},
    {u"mt", u"mount"},     {u"ft", u"fort"},        {u"univ", u"university"},
}};

std::u16string_view FullWord(std::u16string_view word) {
  for (const auto& [shortForm, full] : kAbbreviations)
    if (word == shortForm) return full;
  return word;
}

// Whether `text` begins with something at most one slip away from `wanted`: a
// character wrong, missing or extra, or two neighbours swapped.
bool BeginsWithinOneSlip(std::u16string_view text, std::u16string_view wanted) {
  size_t i = 0;
  while (i < wanted.size() && i < text.size() && text[i] == wanted[i]) ++i;
  if (i == wanted.size()) return true;
  auto rest = [&](size_t t, size_t w) {  // the remainders match exactly
    return text.substr(std::min(t, text.size())).substr(0, wanted.size() - w) ==
           wanted.substr(w);
  };
  // Wrong character, extra character in the text, missing character in the text.
  if (rest(i + 1, i + 1) || rest(i + 1, i) || rest(i, i + 1)) return true;
  return i + 1 < wanted.size() && i + 1 < text.size() && text[i] == wanted[i + 1] &&
         text[i + 1] == wanted[i] && rest(i + 2, i + 2);
}

// Below this many characters a forgiven slip would match almost anything.
constexpr size_t kShortestForgiven = 4;

bool IsOrdinalSuffix(std::u16string_view word) {
  return word == u"st" || word == u"nd" || word == u"rd" || word == u"th";
}

// SearchKey, with the last word kept as written when `expandLast` is false.
std::u16string MakeKey(std::u16string_view text, std::vector<size_t>* wordStarts,
                       bool expandLast) {
  std::u16string key, word;
  if (wordStarts) wordStarts->clear();
  bool gluedToNumber = false;  // the word follows digits with nothing between
  bool last = false;           // the word ending is the text's last
  auto endWord = [&] {
    if (word.empty()) return;
    // "42nd" is "42": the suffix of a number is no word of its own.
    if (!(gluedToNumber && IsOrdinalSuffix(word))) {
      if (wordStarts) wordStarts->push_back(key.size());
      key += last && !expandLast ? std::u16string_view(word) : FullWord(word);
    }
    word.clear();
    gluedToNumber = false;
  };
  for (char16_t c : text) {
    const char16_t base = BaseLetter(c);
    if (IsWordCharacter(base)) {
      const bool digit = base <= u'9';
      // A change between digits and letters starts a word.
      if (!word.empty() && (word.back() <= u'9') != digit) {
        const bool afterNumber = !digit;
        endWord();
        gluedToNumber = afterNumber;
      }
      word += base;
    } else {
      endWord();
    }
  }
  last = true;
  endWord();
  return key;
}

}  // namespace

std::u16string SearchKey(std::u16string_view text, std::vector<size_t>* wordStarts) {
  return MakeKey(text, wordStarts, true);
}

NameMatch MatchKey(std::u16string_view nameKey, const std::vector<size_t>& wordStarts,
                   std::u16string_view wanted) {
  if (wanted.empty()) return NameMatch::kNone;
  if (nameKey == wanted) return NameMatch::kExact;
  const size_t at = nameKey.find(wanted);
  if (at == 0) return NameMatch::kPrefix;
  if (at != std::u16string_view::npos) {
    for (size_t start : wordStarts)
      if (nameKey.compare(start, wanted.size(), wanted) == 0) return NameMatch::kWordStart;
    return NameMatch::kInside;
  }
  // A slip is forgiven from a word start only: "42 St" is not "4 St" inside "34 St".
  if (wanted.size() >= kShortestForgiven) {
    for (size_t start : wordStarts)
      if (BeginsWithinOneSlip(nameKey.substr(start), wanted)) return NameMatch::kOneSlip;
  }
  return NameMatch::kNone;
}

NameIndex::NameIndex(const std::vector<std::u16string_view>& names) {
  keys_.reserve(names.size());
  wordStarts_.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i) keys_.push_back(SearchKey(names[i], &wordStarts_[i]));
}

std::vector<size_t> NameIndex::Search(std::u16string_view text, size_t limit) const {
  const std::u16string wanted = SearchKey(text);
  // The last word may be half typed: "Kings Pl" on its way to "Kings Plaza" is not
  // "Kings Place" yet, so it also counts as written.
  const std::u16string asWritten = MakeKey(text, nullptr, false);
  std::vector<std::pair<NameMatch, size_t>> found;
  for (size_t i = 0; i < keys_.size(); ++i) {
    NameMatch match = MatchKey(keys_[i], wordStarts_[i], wanted);
    if (asWritten != wanted) match = std::min(match, MatchKey(keys_[i], wordStarts_[i], asWritten));
    if (match != NameMatch::kNone) found.emplace_back(match, i);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<size_t> result;
  for (size_t i = 0; i < found.size() && result.size() < limit; ++i) result.push_back(found[i].second);
  return result;
}

std::vector<Location*> ForgivingSearch(const std::vector<Location*>& candidates,
                                       std::u16string_view text, size_t limit) {
  std::vector<Location*> named;
  std::vector<std::u16string_view> names;
  for (Location* place : candidates) {
    if (!place || !place->name) continue;
    named.push_back(place);
    names.emplace_back(place->name);
  }
  std::vector<Location*> result;
  for (size_t i : NameIndex(names).Search(text, limit)) result.push_back(named[i]);
  return result;
}
