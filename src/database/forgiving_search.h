// Finding places by a name as a rider types it: letter case, accents, spaces and
// punctuation do not count, common abbreviations stand for their words (St and
// Street, Av and Avenue, Sq and Square, Hts and Heights, ...), and one typing slip
// (a letter wrong, missing, extra, or two swapped) is forgiven. Exact names rank
// first, then names beginning with the text, then names holding it at a word start,
// then anywhere, then those found only by forgiving a slip.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Location;

// How a name answers a search text; lower is better.
enum class NameMatch { kExact, kPrefix, kWordStart, kInside, kOneSlip, kNone };

// A name made comparable: folded to lower-case ASCII where a letter has an accent-free
// form, every word replaced by its full form, spaces and punctuation gone. `wordStarts`
// (when given) receives the key position where each word begins.
std::u16string SearchKey(std::u16string_view text, std::vector<size_t>* wordStarts = nullptr);

// The match of one name's key (with its word starts) against a search key.
NameMatch MatchKey(std::u16string_view nameKey, const std::vector<size_t>& wordStarts,
                   std::u16string_view wanted);

// The places of `candidates` (named ones) that match `text`, best match first, ties in
// the candidates' order; at most `limit`. An empty (or all punctuation) text matches
// nothing.
std::vector<Location*> ForgivingSearch(const std::vector<Location*>& candidates,
                                       std::u16string_view text, size_t limit);

// Prepared keys of a fixed list of names, for searching as the rider types.
class NameIndex {
 public:
  explicit NameIndex(const std::vector<std::u16string_view>& names);
  // Positions in the list of the names matching `text`, best match first, ties in list
  // order; at most `limit`.
  std::vector<size_t> Search(std::u16string_view text, size_t limit) const;
  size_t size() const { return keys_.size(); }

 private:
  std::vector<std::u16string> keys_;
  std::vector<std::vector<size_t>> wordStarts_;
};
