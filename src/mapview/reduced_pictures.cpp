/*
 * Makes reduced RGB copies of an 8-bit picture for zooms below 100. AtZoom picks the largest
 * power-of-two reduction still at least as large as the zoom; Level builds those halvings lazily,
 * each from the one before with HalvePicture, and the remaining factor between 1 and 2 is
 * area-averaged by Reduce, which uses AxisTaps weights in a horizontal then vertical pass.
 * SourceRows gives both passes one row interface over either the 8-bit picture or an RGB level.
 * Levels and per-zoom results are cached in the object, and allocation failure yields null.
 */
#include "mapview/reduced_pictures.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
// Weights of one output pixel add up to 1 << kWeightBits.
constexpr int kWeightBits = 12;
constexpr uint32_t kWeightOne = 1u << kWeightBits;

// Row y of the 8-bit picture or of an RGB level, as RGB pixels.
class SourceRows {
 public:
  // Reads all 256 entries of picture.colours, forcing each opaque, when rows come from the 8-bit
  // picture.
  SourceRows(const PictureBitmap& picture, const RgbPicture* rgb)
      : picture_(picture), rgb_(rgb),
        width_(rgb ? rgb->width : picture.width), height_(rgb ? rgb->height : picture.height) {
    if (!rgb_) {
      expanded_.resize(static_cast<size_t>(width_));
      for (int i = 0; i < 256; ++i) palette_[i] = picture.colours[i] | kOpaque;
    }
  }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  // For the 8-bit picture the row lives in expanded_ and the next call overwrites it, so a caller
  // needing two rows at once must copy the first.
  const uint32_t* Row(int32_t y) {
    if (rgb_) return rgb_->Row(y);
    const uint8_t* in = picture_.Row(y);
    for (int32_t x = 0; x < width_; ++x) expanded_[x] = palette_[in[x]];
    return expanded_.data();
  }

 private:
  const PictureBitmap& picture_;
  const RgbPicture* rgb_;
  int32_t width_, height_;
  uint32_t palette_[256] = {};
  std::vector<uint32_t> expanded_;
};

// Which source pixels output pixel i covers along one axis, and by how much.
struct Taps {
  int32_t first = 0;      // first source index
  uint32_t weights[3] = {};  // of first, first + 1, first + 2; they add up to kWeightOne
};

// Output pixel i covers [i * factor, (i + 1) * factor) of the source, factor in [1, 2].
std::vector<Taps> AxisTaps(int32_t outSize, int32_t sourceSize, double factor) {
  std::vector<Taps> taps(static_cast<size_t>(outSize));
  for (int32_t i = 0; i < outSize; ++i) {
    const double a = i * factor;
    const double b = std::min((i + 1) * factor, static_cast<double>(sourceSize));
    Taps& t = taps[i];
    // With factor at most 2, the span [a, b) touches at most three source pixels starting at
    // first.
    t.first = std::min(static_cast<int32_t>(a), sourceSize - 1);
    double shares[3] = {};
    for (int k = 0; k < 3; ++k) {
      const double from = std::max(a, static_cast<double>(t.first + k));
      const double to = std::min(b, static_cast<double>(t.first + k + 1));
      shares[k] = std::max(to - from, 0.0);
    }
    const double total = shares[0] + shares[1] + shares[2];
    uint32_t given = 0;
    for (int k = 0; k < 2; ++k) {
      // Worked case, factor 1.5, i = 1: [1.5, 3) gives shares 0.5, 1 and 0, so weights 1365 and
      // 2731 with 0 left for the third; the clamp keeps the rounded pair from passing kWeightOne.
      t.weights[k] = total > 0 ? static_cast<uint32_t>(shares[k] / total * kWeightOne + 0.5) : 0;
      t.weights[k] = std::min(t.weights[k], kWeightOne - given);
      given += t.weights[k];
    }
    t.weights[2] = kWeightOne - given;
    // Never read past the source: a weight there can only be a rounding remainder.
    for (int k = 2; k > 0; --k) {
      // Checked from the third tap inward, so a remainder past the edge moves down until it lands
      // on a pixel inside.
      if (t.first + k >= sourceSize && t.weights[k] != 0) {
        t.weights[k - 1] += t.weights[k];
        t.weights[k] = 0;
      }
    }
  }
  return taps;
}

// Area-averages the source into width x height in two separable passes, columns per source row
// then lines across up to three reduced rows; empty sizes give an empty picture.
RgbPicture Reduce(const PictureBitmap& picture, const RgbPicture* source, int32_t width,
                  int32_t height, double factor) {
  SourceRows rows(picture, source);
  RgbPicture out;
  if (width <= 0 || height <= 0 || rows.width() <= 0 || rows.height() <= 0) return out;
  const std::vector<Taps> columns = AxisTaps(width, rows.width(), factor);
  const std::vector<Taps> lines = AxisTaps(height, rows.height(), factor);
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height);

  // Horizontal pass: three channels of 8 bits + 4 fraction bits per pixel, one source row
  // at a time, kept for the (at most three) output rows that read it.
  const size_t channels = static_cast<size_t>(width) * 3;
  std::vector<uint16_t> reduced[3] = {std::vector<uint16_t>(channels),
                                      std::vector<uint16_t>(channels),
                                      std::vector<uint16_t>(channels)};
  int32_t held[3] = {-1, -1, -1};
  const auto reducedRow = [&](int32_t y) -> const uint16_t* {
    // Three slots keyed by y % 3: each output row reads at most three consecutive source rows and
    // first never decreases, so a row still needed is never replaced by another.
    std::vector<uint16_t>& slot = reduced[y % 3];
    if (held[y % 3] == y) return slot.data();
    const uint32_t* in = rows.Row(y);
    for (int32_t x = 0; x < width; ++x) {
      const Taps& t = columns[x];
      uint32_t r = 0, g = 0, b = 0;
      for (int k = 0; k < 3; ++k) {
        if (t.weights[k] == 0) continue;
        const uint32_t p = in[t.first + k];
        r += ((p >> 16) & 0xFF) * t.weights[k];
        g += ((p >> 8) & 0xFF) * t.weights[k];
        b += (p & 0xFF) * t.weights[k];
      }
      // Sums reach at most 255 << 12; shifting by 8 with rounding leaves 8 integer and 4 fraction
      // bits, at most 4080, which fits 16 bits.
      constexpr int kShift = kWeightBits - 4, kHalf = 1 << (kShift - 1);
      slot[3 * x] = static_cast<uint16_t>((r + kHalf) >> kShift);
      slot[3 * x + 1] = static_cast<uint16_t>((g + kHalf) >> kShift);
      slot[3 * x + 2] = static_cast<uint16_t>((b + kHalf) >> kShift);
    }
    held[y % 3] = y;
    return slot.data();
  };

  for (int32_t y = 0; y < height; ++y) {
    const Taps& t = lines[y];
    const uint16_t* parts[3] = {};
    for (int k = 0; k < 3; ++k)
      if (t.weights[k] != 0) parts[k] = reducedRow(t.first + k);
    uint32_t* row = out.Row(y);
    for (size_t c = 0; c < static_cast<size_t>(width); ++c) {
      uint32_t sum[3] = {};
      for (int k = 0; k < 3; ++k) {
        if (!parts[k]) continue;
        for (int ch = 0; ch < 3; ++ch) sum[ch] += parts[k][3 * c + ch] * t.weights[k];
      }
      // Sums here reach 4080 * 4096, inside 32 bits; the shift by 16 brings them back to 0 to 255.
      constexpr int kShift = kWeightBits + 4;
      constexpr uint32_t kHalf = 1u << (kShift - 1);
      row[c] = kOpaque | (((sum[0] + kHalf) >> kShift) << 16) |
               (((sum[1] + kHalf) >> kShift) << 8) | ((sum[2] + kHalf) >> kShift);
    }
  }
  return out;
}

}  // namespace

RgbPicture HalvePicture(const PictureBitmap& picture, const RgbPicture* source) {
  SourceRows rows(picture, source);
  RgbPicture out;
  if (rows.width() <= 0 || rows.height() <= 0) return out;
  // Sizes round up: a width of 5 gives 3, and the last column averages only source column 4.
  out.width = (rows.width() + 1) / 2;
  out.height = (rows.height() + 1) / 2;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  std::vector<uint32_t> upper(static_cast<size_t>(rows.width()));
  for (int32_t y = 0; y < out.height; ++y) {
    const uint32_t* first = rows.Row(2 * y);
    // Copied because reading the lower row from the 8-bit picture reuses the same buffer.
    std::copy(first, first + rows.width(), upper.begin());
    const uint32_t* lower = 2 * y + 1 < rows.height() ? rows.Row(2 * y + 1) : nullptr;
    uint32_t* row = out.Row(y);
    for (int32_t x = 0; x < out.width; ++x) {
      uint32_t sum[3] = {}, count = 0;
      for (int32_t dx = 0; dx < 2 && 2 * x + dx < rows.width(); ++dx) {
        for (const uint32_t* line : {static_cast<const uint32_t*>(upper.data()), lower}) {
          if (!line) continue;
          const uint32_t p = line[2 * x + dx];
          sum[0] += (p >> 16) & 0xFF, sum[1] += (p >> 8) & 0xFF, sum[2] += p & 0xFF;
          ++count;
        }
      }
      // count is never 0, since dx 0 always lies inside and the upper row always exists; adding
      // count / 2 rounds to nearest.
      row[x] = kOpaque | ((sum[0] + count / 2) / count) << 16 |
               ((sum[1] + count / 2) / count) << 8 | ((sum[2] + count / 2) / count);
    }
  }
  return out;
}

// Builds missing levels in order, the first from the 8-bit picture; a failed level is not stored,
// so a later call tries again. k must be at least 1.
const RgbPicture* ReducedPictures::Level(int k) {
  while (static_cast<int>(levels_.size()) < k) {
    const RgbPicture* above = levels_.empty() ? nullptr : levels_.back().get();
    auto level = std::make_unique<RgbPicture>(HalvePicture(picture_, above));
    if (level->pixels.empty()) return nullptr;
    levels_.push_back(std::move(level));
  }
  return levels_[k - 1].get();
}

const RgbPicture* ReducedPictures::AtZoom(int32_t zoom) {
  if (zoom <= 0 || zoom >= 100 || picture_.empty()) return nullptr;
  const int32_t width = static_cast<int32_t>(int64_t{picture_.width} * zoom / 100);
  const int32_t height = static_cast<int32_t>(int64_t{picture_.height} * zoom / 100);
  if (width <= 0 || height <= 0) return nullptr;
  // Looked up only after the size check, so zooms that give empty sizes are never stored.
  if (auto found = zooms_.find(zoom); found != zooms_.end()) return found->second.get();
  try {
    // The smallest half-size level still at least as large as the zoom.
    int k = 0;
    while ((int64_t{zoom} << (k + 1)) <= 100) ++k;
    // k is the largest with zoom * 2^k <= 100: zoom 30 gives k 1, zoom 60 gives k 0 and reduces
    // the 8-bit picture directly.
    const RgbPicture* level = k > 0 ? Level(k) : nullptr;
    if (k > 0 && !level) return nullptr;
    // A zoom of exactly 1/2^k is that level.
    if (k > 0 && (int64_t{zoom} << k) == 100) return level;
    // As zoom * 2^k <= 100 < zoom * 2^(k+1), factor lies in [1, 2) as AxisTaps needs; zoom 30
    // gives 100 / 60, about 1.67.
    const double factor = 100.0 / (static_cast<double>(zoom) * (1 << k));
    auto reduced = std::make_unique<RgbPicture>(Reduce(picture_, level, width, height, factor));
    if (reduced->pixels.empty()) return nullptr;
    // Only area-averaged zooms are cached here; exact halvings come straight from levels_.
    return zooms_.emplace(zoom, std::move(reduced)).first->second.get();
  } catch (const std::bad_alloc&) {
    return nullptr;  // the caller samples the picture instead
  }
}
