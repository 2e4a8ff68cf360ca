/*
 * Works out, without any window code, the lists and texts the route settings and services screens
 * show. Journey points and variant names are sorted with a stable sort on ListsBefore, so equal
 * names keep the map's order. Lines are sorted by their raw code units. LinePicture paints a
 * line's colour band into a plain 0xRRGGBB buffer whose width comes from LinePictureWidth.
 */
#include "journey/route_settings.h"

#include <algorithm>

#include "database/map.h"
#include "platform/list_order.h"
#include "platform/wide_text.h"

namespace {

// Size, in char16_t units, of the buffer each variant name is read into.
constexpr int kVariantNameChars = 2000;
constexpr int32_t kOneMinute = 10;
constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

std::u16string TransferTimeText(int32_t tenths) {
  // Tenths are cut to whole minutes, so 150 gives "15 minutes". Only exactly 10 tenths reads
  // "minute".
  std::u16string text = FromUtf8(std::to_string(tenths / kOneMinute) + " ");
  text += tenths == kOneMinute ? u"minute" : u"minutes";
  return text;
}

int TransferIndexOf(int32_t tenths) {
  const auto* found = std::find(std::begin(kTransferTimes), std::end(kTransferTimes), tenths);
  // A time not in the list, for example 70, maps to the default index 2.
  if (found == std::end(kTransferTimes)) return kDefaultTransferIndex;
  return static_cast<int>(found - std::begin(kTransferTimes));
}

std::u16string ServicesCountText(const CMap& map) {
  const int lines = map.CountLines();
  // With 14 lines, 2 of them avoided, this gives "12/14".
  return FromUtf8(std::to_string(lines - map.CountAvoidedLines()) + "/" + std::to_string(lines));
}

std::vector<JourneyPoint> JourneyPoints(const CMap& map) {
  std::vector<JourneyPoint> points;
  if (map.flowSet == nullptr || map.flowSet->category == nullptr) return points;
  for (Location* location = map.flowSet->category->firstLocation; location;
       location = location->next) {
    // Unnamed locations cannot be picked, so they are left out of the lists.
    if (location->name == nullptr) continue;
    points.push_back({std::u16string(View(location->name)), location});
  }
  std::stable_sort(points.begin(), points.end(), [](const JourneyPoint& a, const JourneyPoint& b) {
    return ListsBefore(a.name, b.name);
  });
  return points;
}

std::vector<std::u16string> VariantNames(CMap& map) {
  std::vector<std::u16string> names;
  if (!map.BeginFlowsNames()) return names;
  // One buffer is reused for every name, and View stops at the first terminator, so leftovers from
  // a longer earlier name are never read.
  std::u16string name(kVariantNameChars, u'\0');
  while (map.NextFlowsName(name.data(), kVariantNameChars)) {
    names.emplace_back(View(name.c_str()));
  }
  std::stable_sort(
      names.begin(), names.end(),
      [](const std::u16string& a, const std::u16string& b) { return ListsBefore(a, b); });
  return names;
}

std::vector<Line*> LinesByName(const CMap& map) {
  std::vector<Line*> lines;
  for (Line* line = map.firstLine; line; line = line->next) lines.push_back(line);
  std::stable_sort(lines.begin(), lines.end(), [](const Line* a, const Line* b) {
    // A null name sorts as the empty string, so such lines come first.
    return View(a->name ? a->name : u"") < View(b->name ? b->name : u"");
  });
  return lines;
}

// Width is 1.5 times the height in integers: s = 16 gives 24.
int LinePictureWidth(int s) { return 3 * s / 2; }

std::vector<uint32_t> LinePicture(const Line& line, int s) {
  const int w = LinePictureWidth(s);
  std::vector<uint32_t> pixels(static_cast<size_t>(std::max(w, 0)) * std::max(s, 0), kWhite);
  // The white margin above and below the band is 20% of s, at least 2. For s = 16, b = 3 and the
  // band fills rows 3 to 12. Style 2 whitens rows 6 to 9 and leaves two strips of 3 rows.
  const int b = std::max(s * 20 / 100, 2);
  // Each channel is masked to 8 bits before it is packed, so out-of-range values cannot spill into
  // the next channel.
  const uint32_t colour = (static_cast<uint32_t>(line.red & 0xFF) << 16) |
                          (static_cast<uint32_t>(line.green & 0xFF) << 8) |
                          static_cast<uint32_t>(line.blue & 0xFF);
  const auto fillRows = [&](int top, int bottom, uint32_t value) {
    // Rows are clamped to 0..s-1, so a margin larger than half the height draws nothing.
    for (int y = std::max(top, 0); y < std::min(bottom, s); ++y) {
      std::fill_n(pixels.begin() + static_cast<ptrdiff_t>(y) * w, w, value);
    }
  };
  fillRows(b, s - b, colour);
  if (line.style == 2) fillRows(2 * b, s - 2 * b, kWhite);
  return pixels;
}
