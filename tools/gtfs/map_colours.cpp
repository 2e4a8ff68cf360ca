#include "gtfs/map_colours.h"

#include <algorithm>
#include <unordered_map>

namespace gtfs {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kMostSteps = 24;

int Channel(uint32_t c, int shift) { return static_cast<int>(c >> shift & 0xFF); }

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

}  // namespace

IndexedMap ReduceColours(const std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                         const std::vector<uint32_t>& known) {
  IndexedMap out;
  out.width = width;
  out.height = height;
  std::vector<uint32_t> distinct;
  {
    std::unordered_map<uint32_t, bool> seen;
    for (uint32_t p : pixels)
      if (seen.emplace(p & kWhite, true).second) distinct.push_back(p & kWhite);
  }
  std::sort(distinct.begin(), distinct.end());
  if (distinct.empty()) distinct.push_back(kWhite);
  if (distinct.size() <= 256) {
    out.colours = distinct;
  } else {
    std::vector<uint32_t> base;
    for (uint32_t c : known)
      if ((c & kWhite) != kWhite && std::find(base.begin(), base.end(), c & kWhite) == base.end())
        base.push_back(c & kWhite);
    out.colours.push_back(kWhite);
    const int steps =
        base.empty() ? 1 : std::clamp(static_cast<int>(255 / base.size()), 1, kMostSteps);
    for (uint32_t c : base)
      for (int step = 0; step < steps && out.colours.size() < 256; ++step)
        out.colours.push_back(Blend(c, kWhite, step, steps));
  }
  // Each distinct colour once: its nearest entry, the first of equals.
  std::unordered_map<uint32_t, uint8_t> index;
  for (uint32_t c : distinct) {
    size_t best = 0;
    for (size_t e = 1; e < out.colours.size(); ++e)
      if (Distance(c, out.colours[e]) < Distance(c, out.colours[best])) best = e;
    index.emplace(c, static_cast<uint8_t>(best));
  }
  out.pixels.resize(pixels.size());
  // Runs of one colour are the rule in a map: look each run up once.
  uint32_t last = pixels.empty() ? 0 : ~pixels[0];
  uint8_t entry = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] != last) {
      last = pixels[i];
      entry = index[last & kWhite];
    }
    out.pixels[i] = entry;
  }
  return out;
}

}  // namespace gtfs
