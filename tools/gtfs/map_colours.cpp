#include "gtfs/map_colours.h"

#include <algorithm>
#include <vector>

namespace gtfs {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kMostSteps = 24;
// Within about five steps of 255 per channel (squared distance).
constexpr int kCloseEnough = 75;

int Channel(uint32_t c, int shift) { return static_cast<int>(c >> shift & 0xFF); }

bool IsGrey(uint32_t c) { return Channel(c, 16) == Channel(c, 8) && Channel(c, 8) == Channel(c, 0); }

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
// a big picture are too many for node-based hash maps.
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
    size_t i = Home(colour);
    for (; slots_[i] != kEmpty; i = (i + 1) & (slots_.size() - 1))
      if ((slots_[i] & kWhite) == colour) return;
    slots_[i] = colour | static_cast<uint32_t>(entry) << 24;
  }

 private:
  // Colour and entry share a word; no real slot is all ones (white with entry 255 is
  // never stored twice over, and white is always entry 0).
  static constexpr uint32_t kEmpty = ~0u;
  size_t Home(uint32_t colour) const {
    return (colour * 0x9E3779B1u >> 8) & (slots_.size() - 1);
  }
  std::vector<uint32_t> slots_;
};

}  // namespace

IndexedMap ReduceColours(const std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                         const std::vector<uint32_t>& known) {
  IndexedMap out;
  out.width = width;
  out.height = height;
  // Distinct colours through a flat table of one bit per colour: no hashing per pixel.
  std::vector<uint64_t> seen(1u << 18, 0);
  std::vector<uint32_t> distinct;
  for (uint32_t p : pixels) {
    const uint32_t c = p & kWhite;
    uint64_t& word = seen[c >> 6];
    const uint64_t bit = uint64_t{1} << (c & 63);
    if (word & bit) continue;
    word |= bit;
    distinct.push_back(c);
  }
  std::sort(distinct.begin(), distinct.end());
  if (distinct.empty()) distinct.push_back(kWhite);
  const size_t count = pixels.size();
  out.pixels.resize(count);
  if (distinct.size() <= 256) {
    out.colours = distinct;
    uint32_t last = count ? ~pixels[0] : 0;
    uint8_t entry = 0;
    for (size_t i = 0; i < count; ++i) {
      if (pixels[i] != last)
        last = pixels[i],
        entry = static_cast<uint8_t>(
            std::lower_bound(distinct.begin(), distinct.end(), last & kWhite) - distinct.begin());
      out.pixels[i] = entry;
    }
    return out;
  }

  // The table: white, then each drawing colour with its steps toward white. Each entry
  // belongs to the colour it is made from (white to none).
  std::vector<uint32_t> base;
  for (uint32_t c : known)
    if ((c & kWhite) != kWhite && std::find(base.begin(), base.end(), c & kWhite) == base.end())
      base.push_back(c & kWhite);
  // Past 253 colours (a map of that many lines), the rest take their nearest entries.
  if (base.size() > 253) base.resize(253);
  std::vector<int32_t> family = {-1};
  out.colours.push_back(kWhite);
  const int steps =
      base.empty() ? 1 : std::clamp(static_cast<int>(255 / base.size()), 1, kMostSteps);
  for (size_t b = 0; b < base.size(); ++b)
    for (int step = 0; step < steps && out.colours.size() < 256; ++step) {
      out.colours.push_back(Blend(base[b], kWhite, step, steps));
      family.push_back(static_cast<int32_t>(b));
    }
  ColourTable exact(out.colours.size());
  for (size_t e = 0; e < out.colours.size(); ++e) exact.Add(out.colours[e], static_cast<uint8_t>(e));

  // First the pixels drawn in a table colour exactly; they tell what the others blend.
  // Per pixel, the table colour it is drawn in: kBlend, kPlain (white) or the colour's
  // place among the drawing's colours (fewer than 254 of them have steps of their own).
  constexpr uint8_t kBlend = 0xFF, kPlain = 0xFE;
  std::vector<uint8_t> familyAt(count, kBlend);
  uint32_t last = count ? ~pixels[0] : 0;
  int entry = -1;
  for (size_t i = 0; i < count; ++i) {
    if (pixels[i] != last) {
      last = pixels[i];
      entry = exact.Find(last & kWhite);
    }
    if (entry >= 0) {
      out.pixels[i] = static_cast<uint8_t>(entry);
      familyAt[i] = family[entry] < 0 ? kPlain : static_cast<uint8_t>(family[entry]);
    }
  }
  // A blend takes the nearest entry of a colour drawn beside it (or white), so the edge
  // between two lines never shows a third line's colour; alone, the nearest of all.
  ColourTable nearest(distinct.size());
  std::vector<int32_t> near;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      if (familyAt[i] != kBlend) continue;
      const uint32_t c = pixels[i] & kWhite;
      near.clear();
      for (int radius = 1; radius <= 2 && near.empty(); ++radius)
        for (int32_t yy = std::max(0, y - radius); yy <= std::min(height - 1, y + radius); ++yy)
          for (int32_t xx = std::max(0, x - radius); xx <= std::min(width - 1, x + radius); ++xx) {
            const uint8_t f = familyAt[static_cast<size_t>(yy) * width + xx];
            if (f < kPlain && std::find(near.begin(), near.end(), f) == near.end()) near.push_back(f);
          }
      int cached = nearest.Find(c);
      if (cached < 0) {
        size_t best = 0;
        for (size_t e = 1; e < out.colours.size(); ++e)
          if (Distance(c, out.colours[e]) < Distance(c, out.colours[best])) best = e;
        nearest.Add(c, static_cast<uint8_t>(best));
        cached = static_cast<int>(best);
      }
      // A grey next to a grey entry is that grey (the marks' rims fade through greys),
      // not a blend; other colours only take what is drawn beside them.
      const uint8_t closest = static_cast<uint8_t>(cached);
      const bool grey = family[closest] >= 0 && IsGrey(base[family[closest]]);
      if (near.empty() || (grey && Distance(c, out.colours[closest]) <= kCloseEnough)) {
        out.pixels[i] = closest;
        continue;
      }
      size_t best = 0;
      int bestDistance = Distance(c, kWhite);
      for (int32_t f : near) {
        // A colour's entries lie together in the table.
        const size_t first = 1 + static_cast<size_t>(f) * steps;
        for (size_t e = first; e < std::min(first + steps, out.colours.size()); ++e) {
          const int d = Distance(c, out.colours[e]);
          if (d < bestDistance) bestDistance = d, best = e;
        }
      }
      out.pixels[i] = static_cast<uint8_t>(best);
    }
  }
  return out;
}

}  // namespace gtfs
