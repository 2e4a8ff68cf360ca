#include "gtfs/map_colours.h"

#include <algorithm>
#include <vector>

namespace gtfs {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kMostSteps = 24;
// Within about five steps of 255 per channel (squared distance).
constexpr int kCloseEnough = 75;
// A blend looks this many pixels around it for the colours drawn beside it.
constexpr int kReach = 2;
// Rows kept to look around in: the row being decided and kReach either side.
constexpr int kRing = 2 * kReach + 1;
// Per pixel, the table colour it is drawn in: kBlend, kPlain (white) or the colour's
// place among the drawing's colours (fewer than 254 of them have steps of their own).
constexpr uint8_t kBlend = 0xFF, kPlain = 0xFE;
// A channel value no pixel comes near: (3 * 10000^2 still fits an int).
constexpr int32_t kFarAway = 10000;

int Channel(uint32_t c, int shift) { return static_cast<int>(c >> shift & 0xFF); }

bool IsGrey(uint32_t c) {
  return Channel(c, 16) == Channel(c, 8) && Channel(c, 8) == Channel(c, 0);
}

int Distance(uint32_t a, uint32_t b) {
  const int dr = Channel(a, 16) - Channel(b, 16), dg = Channel(a, 8) - Channel(b, 8),
            db = Channel(a, 0) - Channel(b, 0);
  return dr * dr + dg * dg + db * db;
}

uint32_t Blend(uint32_t from, uint32_t to, int step, int steps) {
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const int value =
        Channel(from, shift) + (Channel(to, shift) - Channel(from, shift)) * step / steps;
    out |= static_cast<uint32_t>(value) << shift;
  }
  return out;
}

// Colour -> table entry, open addressing in one flat array: the per-pixel look-ups of
// a big picture are too many for node-based hash maps. Grows as colours are added.
class ColourTable {
 public:
  explicit ColourTable(size_t expected) {
    size_t size = 64;
    while (size < expected * 2) size *= 2;
    slots_.assign(size, kEmpty);
  }
  // The entry of `colour`, or -1.
  int Find(uint32_t colour) const {
    for (size_t i = Home(colour);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == kEmpty) return -1;
      if ((slots_[i] & kWhite) == colour) return static_cast<int>(slots_[i] >> 24);
    }
  }
  // Keeps the first entry given for a colour, as a map's emplace does.
  void Add(uint32_t colour, uint8_t entry) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    if (Place(colour | static_cast<uint32_t>(entry) << 24)) ++count_;
  }

 private:
  // Colour and entry share a word; no real slot is all ones (white with entry 255 is
  // never stored twice over, and white is always entry 0).
  static constexpr uint32_t kEmpty = ~0u;
  size_t Home(uint32_t colour) const { return (colour * 0x9E3779B1u >> 8) & (slots_.size() - 1); }
  bool Place(uint32_t slot) {
    size_t i = Home(slot & kWhite);
    for (; slots_[i] != kEmpty; i = (i + 1) & (slots_.size() - 1))
      if ((slots_[i] & kWhite) == (slot & kWhite)) return false;
    slots_[i] = slot;
    return true;
  }
  void Grow() {
    std::vector<uint32_t> old(slots_.size() * 2, kEmpty);
    old.swap(slots_);
    for (uint32_t slot : old)
      if (slot != kEmpty) Place(slot);
  }
  std::vector<uint32_t> slots_;
  size_t count_ = 0;
};

// What a blend became, by its colour and the one or two drawing colours beside it (in
// the order found): a picture's edges repeat the same few blends over and over.
class BlendMemo {
 public:
  static uint64_t Key(uint32_t colour, const std::vector<int32_t>& near) {
    uint64_t key = colour;
    for (size_t i = 0; i < near.size(); ++i)
      key |= static_cast<uint64_t>(near[i] + 1) << (24 + 8 * i);
    return key;
  }
  // The entry kept for `key`, or -1.
  int Find(uint64_t key) const {
    for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == kEmpty) return -1;
      if (slots_[i] >> 8 == key) return static_cast<int>(slots_[i] & 0xFF);
    }
  }
  void Add(uint64_t key, uint8_t entry) {
    if ((count_ + 1) * 2 > slots_.size()) {
      std::vector<uint64_t> old(slots_.size() * 2, kEmpty);
      old.swap(slots_);
      for (uint64_t slot : old)
        if (slot != kEmpty) Place(slot);
    }
    Place(key << 8 | entry);
    ++count_;
  }

 private:
  static constexpr uint64_t kEmpty = ~uint64_t{0};
  size_t Home(uint64_t key) const {
    return static_cast<size_t>(key * 0x9E3779B97F4A7C15u >> 40) & (slots_.size() - 1);
  }
  void Place(uint64_t slot) {
    size_t i = Home(slot >> 8);
    while (slots_[i] != kEmpty) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
  }
  std::vector<uint64_t> slots_ = std::vector<uint64_t>(1024, kEmpty);
  size_t count_ = 0;
};

}  // namespace

// Two reductions run side by side, since which one applies is known only at the end:
// while the picture has at most 256 colours, each pixel's colour by the order it was
// first seen (sorted at the end); and the table of the drawing's colours with their
// steps toward white, which a pixel drawn in one of them keeps, and which a blend is
// matched against once the rows around it are known.
struct ColourReducer::State {
  int32_t width = 0, height = 0;
  int32_t rowsIn = 0, rowsDone = 0;
  IndexedMap out;

  // Distinct colours through a flat table of one bit per colour: no hashing per pixel.
  std::vector<uint64_t> seen = std::vector<uint64_t>(size_t{1} << 18, 0);
  std::vector<uint32_t> distinct;        // in the order first seen
  std::unique_ptr<uint8_t[]> firstSeen;  // per pixel, its place in `distinct`; dropped past 256

  std::vector<uint32_t> base;   // the drawing's colours with steps of their own
  std::vector<int32_t> family;  // per table entry, its place in `base` (white: -1)
  std::vector<uint32_t> table;
  // The table's channels apart, filled to 256 entries with a colour too far to be chosen.
  int32_t tableRed[256], tableGreen[256], tableBlue[256];
  std::vector<uint8_t> greyEntries;  // entries made from a grey
  int steps = 1;
  ColourTable exact{0}, nearest{1024};
  // The last kRing rows: their colours and what each pixel is drawn in (row r at r % kRing).
  std::vector<uint32_t> ring;
  std::vector<uint8_t> familyRing;
  std::vector<int32_t> near;
  BlendMemo decided;

  uint32_t* RowColours(int32_t row) {
    return ring.data() + static_cast<size_t>(row % kRing) * width;
  }
  const uint8_t* RowFamilies(int32_t row) const {
    return familyRing.data() + static_cast<size_t>(row % kRing) * width;
  }

  void TakeRow(const uint32_t* pixels);
  void DecideBlends(int32_t y);
  uint8_t Nearest(uint32_t c);
  uint8_t Decide(uint32_t c);
};

void ColourReducer::State::TakeRow(const uint32_t* pixels) {
  const int32_t y = rowsIn++;
  const size_t rowStart = static_cast<size_t>(y) * width;
  uint32_t* colours = RowColours(y);
  uint8_t* families = familyRing.data() + static_cast<size_t>(y % kRing) * width;
  uint8_t* indices = out.pixels.data() + rowStart;
  // Runs of one colour are looked up once (no pixel is all ones: the top byte is cut).
  uint32_t last = ~0u, lastSeen = ~0u;
  int entry = -1;
  uint8_t lastFamily = kBlend, place = 0;
  for (int32_t x = 0; x < width; ++x) {
    const uint32_t c = pixels[x] & kWhite;
    colours[x] = c;
    if (firstSeen) {
      if (c != lastSeen) {
        lastSeen = c;
        uint64_t& word = seen[c >> 6];
        const uint64_t bit = uint64_t{1} << (c & 63);
        if (!(word & bit)) {
          word |= bit;
          distinct.push_back(c);
        }
        // A short scan: while this is kept there are at most 256 colours.
        place =
            static_cast<uint8_t>(std::find(distinct.begin(), distinct.end(), c) - distinct.begin());
      }
      if (distinct.size() > 256)
        firstSeen.reset();
      else
        firstSeen[rowStart + x] = place;
    }
    // A pixel drawn in a table colour exactly; the others are blends, decided later.
    if (c != last) {
      last = c;
      entry = exact.Find(c);
      lastFamily = entry < 0           ? kBlend
                   : family[entry] < 0 ? kPlain
                                       : static_cast<uint8_t>(family[entry]);
    }
    if (entry >= 0) indices[x] = static_cast<uint8_t>(entry);
    families[x] = lastFamily;
  }
}

void ColourReducer::State::DecideBlends(int32_t y) {
  const int32_t lastRow = rowsIn - 1;
  const uint8_t* families = RowFamilies(y);
  const uint32_t* colours = RowColours(y);
  uint8_t* indices = out.pixels.data() + static_cast<size_t>(y) * width;
  for (int32_t x = 0; x < width; ++x) {
    if (families[x] != kBlend) continue;
    const uint32_t c = colours[x];
    // A blend takes the nearest entry of a colour drawn beside it (or white), so the
    // edge between two lines never shows a third line's colour; alone, the nearest of all.
    near.clear();
    for (int radius = 1; radius <= kReach && near.empty(); ++radius)
      for (int32_t yy = std::max(0, y - radius); yy <= std::min(lastRow, y + radius); ++yy) {
        const uint8_t* row = RowFamilies(yy);
        for (int32_t xx = std::max(0, x - radius); xx <= std::min(width - 1, x + radius); ++xx) {
          const uint8_t f = row[xx];
          if (f < kPlain && std::find(near.begin(), near.end(), f) == near.end()) near.push_back(f);
        }
      }
    // At most two colours beside it (nearly always): decided once per combination.
    if (near.size() > 2) {
      indices[x] = Decide(c);
      continue;
    }
    const uint64_t key = BlendMemo::Key(c, near);
    int entry = decided.Find(key);
    if (entry < 0) {
      entry = Decide(c);
      decided.Add(key, static_cast<uint8_t>(entry));
    }
    indices[x] = static_cast<uint8_t>(entry);
  }
}

// The table entry nearest to colour c: the first at the least distance.
uint8_t ColourReducer::State::Nearest(uint32_t c) {
  const int cached = nearest.Find(c);
  if (cached >= 0) return static_cast<uint8_t>(cached);
  // Two plain passes the compiler turns into vector code: a big picture has many blends.
  const int r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
  int32_t distances[256];
  for (size_t e = 0; e < 256; ++e) {
    const int dr = tableRed[e] - r, dg = tableGreen[e] - g, db = tableBlue[e] - b;
    distances[e] = dr * dr + dg * dg + db * db;
  }
  const int32_t least = *std::min_element(distances, distances + 256);
  const auto best = static_cast<uint8_t>(std::find(distances, distances + 256, least) - distances);
  nearest.Add(c, best);
  return best;
}

// The entry for a blend of colour c with the drawing colours `near` beside it.
uint8_t ColourReducer::State::Decide(uint32_t c) {
  // A grey next to a grey entry is that grey (the marks' rims fade through greys),
  // not a blend; other colours only take what is drawn beside them. Only a colour
  // within reach of some grey entry can be one.
  const bool greyish = std::any_of(greyEntries.begin(), greyEntries.end(), [&](uint8_t e) {
    return Distance(c, table[e]) <= kCloseEnough;
  });
  if (near.empty() || greyish) {
    const uint8_t closest = Nearest(c);
    const bool grey = family[closest] >= 0 && IsGrey(base[family[closest]]);
    if (near.empty() || (grey && Distance(c, table[closest]) <= kCloseEnough)) return closest;
  }
  size_t best = 0;
  int bestDistance = Distance(c, kWhite);
  for (int32_t f : near) {
    // A colour's entries lie together in the table.
    const size_t first = 1 + static_cast<size_t>(f) * steps;
    for (size_t e = first; e < std::min(first + steps, table.size()); ++e) {
      const int d = Distance(c, table[e]);
      if (d < bestDistance) bestDistance = d, best = e;
    }
  }
  return static_cast<uint8_t>(best);
}

ColourReducer::ColourReducer(int32_t width, int32_t height, const std::vector<uint32_t>& known)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.width = std::max(0, width);
  s.height = s.width > 0 ? std::max(0, height) : 0;
  s.out.width = s.width;
  s.out.height = s.height;
  const size_t count = static_cast<size_t>(s.width) * s.height;
  s.out.pixels.resize(count);
  s.firstSeen.reset(new uint8_t[count ? count : 1]);
  s.ring.resize(static_cast<size_t>(s.width) * kRing);
  s.familyRing.resize(static_cast<size_t>(s.width) * kRing);

  // The table: white, then each drawing colour with its steps toward white. Each entry
  // belongs to the colour it is made from (white to none).
  for (uint32_t c : known)
    if ((c & kWhite) != kWhite &&
        std::find(s.base.begin(), s.base.end(), c & kWhite) == s.base.end())
      s.base.push_back(c & kWhite);
  // Past 253 colours (a map of that many lines), the rest take their nearest entries.
  if (s.base.size() > 253) s.base.resize(253);
  s.family = {-1};
  s.table.push_back(kWhite);
  s.steps = s.base.empty() ? 1 : std::clamp(static_cast<int>(255 / s.base.size()), 1, kMostSteps);
  for (size_t b = 0; b < s.base.size(); ++b)
    for (int step = 0; step < s.steps && s.table.size() < 256; ++step) {
      s.table.push_back(Blend(s.base[b], kWhite, step, s.steps));
      s.family.push_back(static_cast<int32_t>(b));
    }
  for (size_t e = 0; e < 256; ++e) {
    const bool real = e < s.table.size();
    s.tableRed[e] = real ? Channel(s.table[e], 16) : kFarAway;
    s.tableGreen[e] = real ? Channel(s.table[e], 8) : kFarAway;
    s.tableBlue[e] = real ? Channel(s.table[e], 0) : kFarAway;
  }
  for (size_t e = 0; e < s.table.size(); ++e)
    if (s.family[e] >= 0 && IsGrey(s.base[s.family[e]]))
      s.greyEntries.push_back(static_cast<uint8_t>(e));
  s.exact = ColourTable(s.table.size());
  for (size_t e = 0; e < s.table.size(); ++e) s.exact.Add(s.table[e], static_cast<uint8_t>(e));
}

ColourReducer::~ColourReducer() = default;

void ColourReducer::AddRows(const uint32_t* pixels, int32_t rows) {
  State& s = *state_;
  for (int32_t r = 0; r < rows && s.rowsIn < s.height; ++r) {
    s.TakeRow(pixels + static_cast<size_t>(r) * s.width);
    // A row's blends are decided once the rows kReach below it are in.
    while (s.rowsDone + kReach < s.rowsIn) s.DecideBlends(s.rowsDone++);
  }
}

IndexedMap ColourReducer::Finish() {
  State& s = *state_;
  while (s.rowsDone < s.rowsIn) s.DecideBlends(s.rowsDone++);
  if (!s.firstSeen) {
    s.out.colours = std::move(s.table);
    return std::move(s.out);
  }
  // At most 256 colours: kept exactly, in colour order.
  std::vector<uint32_t> sorted = s.distinct;
  std::sort(sorted.begin(), sorted.end());
  if (sorted.empty()) sorted.push_back(kWhite);
  uint8_t place[256];
  for (size_t d = 0; d < s.distinct.size(); ++d)
    place[d] = static_cast<uint8_t>(std::lower_bound(sorted.begin(), sorted.end(), s.distinct[d]) -
                                    sorted.begin());
  const size_t count = static_cast<size_t>(s.width) * s.rowsIn;
  for (size_t i = 0; i < count; ++i) s.out.pixels[i] = place[s.firstSeen[i]];
  s.out.colours = std::move(sorted);
  return std::move(s.out);
}

IndexedMap ReduceColours(const std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                         const std::vector<uint32_t>& known) {
  ColourReducer reducer(width, height, known);
  if (width > 0)
    reducer.AddRows(pixels.data(),
                    std::min<int32_t>(height, static_cast<int32_t>(pixels.size() / width)));
  return reducer.Finish();
}

}  // namespace gtfs
