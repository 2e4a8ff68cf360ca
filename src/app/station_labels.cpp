#include "app/station_labels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "app/map_overlays.h"
#include "database/map.h"
#include "mapview/image.h"
#include "mapview/ink_cells.h"
#include "mapview/offscreen_buffer.h"
#include "mapview/station_marks.h"
#include "mapview/station_weights.h"
#include "platform/bulk_memory.h"

namespace {

constexpr char16_t kBullet[] = u"\u25CF";
constexpr uint32_t kHaloColour = 0xFFFFFFu;

// --- What shapes a layout -----------------------------------------------------------

uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  return hash;
}

// Everything a layout depends on: the picture, zoom, pixel ratio, font, and each
// category's limits, colour and locations (user locations come and go and move).
uint64_t LayoutKey(const CMap& map, int32_t zoom, int dpr) {
  uint64_t key = Mix(map.view->serial, static_cast<uint64_t>(zoom));
  key = Mix(key, static_cast<uint64_t>(map.view->GeometryZoom()));
  key = Mix(key, static_cast<uint64_t>(dpr));
  key = Mix(key, qHash(QApplication::font().key()));
  for (const Category* c = map.firstCategory; c; c = c->next) {
    key = Mix(key, reinterpret_cast<uintptr_t>(c));
    key = Mix(key, (uint64_t(c->kind) << 40) ^ (uint64_t(c->markerZoom) << 20) ^ c->labelZoom);
    key = Mix(key, (uint64_t(c->red & 0xFF) << 16) | ((c->green & 0xFF) << 8) | (c->blue & 0xFF));
    for (const Location* l = c->firstLocation; l; l = l->next) {
      key = Mix(key, reinterpret_cast<uintptr_t>(l) ^ (uint64_t(l->position) << 1));
      key = Mix(key, reinterpret_cast<uintptr_t>(l->name));
    }
  }
  return key;
}

// --- Where the picture has lines --------------------------------------------------------

// Counts of line pixels in 4 x 4 cells of the picture, summed from the top-left corner,
// so that the ink under any rectangle costs four reads. The sums are kept modulo 2^16,
// half the memory (each page first touched is dear at the start): four reads are exact
// for a block of up to kBlockCells cells, and a larger rectangle is summed in blocks.
class InkTable {
 public:
  static constexpr int32_t kCell = InkCounter::kCellPixels;
  static constexpr int32_t kBlockCells = 65535 / (kCell * kCell);

  void Build(const CImage& view) {
    serial_ = view.serial;
    const PictureBitmap& picture = view.picture;
    columns_ = (picture.width + kCell - 1) / kCell;
    rows_ = (picture.height + kCell - 1) / kCell;
    sums_.reset(static_cast<uint16_t*>(
        AllocateBulk(static_cast<size_t>(columns_ + 1) * (rows_ + 1) * sizeof(uint16_t))));
    if (!sums_) columns_ = rows_ = 0;  // no lines anywhere: names still placed
    if (!sums_ || picture.empty()) return;
    // Paper is the picture's corner colour and anything near white (names' halos and the
    // insides of markers are not lines).
    uint8_t ink[256];
    const uint32_t paper = picture.colours[picture.PixelAt(0, 0)];
    for (int i = 0; i < 256; ++i) {
      const uint32_t c = picture.colours[i];
      const int brightness = (((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF)) / 10;
      ink[i] = c != paper && brightness < 230;
    }
    const InkCounter counter(ink);
    std::vector<uint32_t> cells(static_cast<size_t>(columns_));
    for (int32_t r = 0; r < rows_; ++r) {
      std::fill(cells.begin(), cells.end(), 0);
      for (int32_t y = r * kCell; y < std::min((r + 1) * kCell, picture.height); ++y) {
        counter.AddRow(picture.Row(y), picture.width, cells.data());
      }
      uint32_t running = 0;
      for (int32_t c = 0; c < columns_; ++c) {
        running += cells[c];
        At(c + 1, r + 1) = static_cast<uint16_t>(At(c + 1, r) + running);
      }
    }
  }

  uint32_t serial() const { return serial_; }

  // Line pixels under the picture rectangle (to whole cells).
  int32_t Ink(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    const int32_t c0 = std::clamp(left / kCell, 0, columns_);
    const int32_t c1 = std::clamp((right + kCell - 1) / kCell, 0, columns_);
    const int32_t r0 = std::clamp(top / kCell, 0, rows_);
    const int32_t r1 = std::clamp((bottom + kCell - 1) / kCell, 0, rows_);
    if (c0 >= c1 || r0 >= r1) return 0;
    const int32_t w = std::min(c1 - c0, kBlockCells), h = std::max(kBlockCells / w, 1);
    int32_t total = 0;
    for (int32_t ca = c0; ca < c1; ca += w) {
      const int32_t cb = std::min(ca + w, c1);
      for (int32_t ra = r0; ra < r1; ra += h) {
        const int32_t rb = std::min(ra + h, r1);
        total += static_cast<uint16_t>(At(cb, rb) - At(ca, rb) - At(cb, ra) + At(ca, ra));
      }
    }
    return total;
  }

 private:
  uint16_t& At(int32_t c, int32_t r) { return sums_[static_cast<size_t>(r) * (columns_ + 1) + c]; }
  uint16_t At(int32_t c, int32_t r) const {
    return sums_[static_cast<size_t>(r) * (columns_ + 1) + c];
  }

  uint32_t serial_ = 0;
  int32_t columns_ = 0, rows_ = 0;
  std::unique_ptr<uint16_t[], FreeDeleter> sums_;
};

// --- Shaping a text once ----------------------------------------------------------------

// The text in `colour` over a halo of `radius` pixels in kHaloColour, as premultiplied
// pixels into the sprite of its size. Qt shapes and draws the text once; the halo is its
// coverage widened.
void DrawSprite(const LabelSprite& sprite, const QString& text, const QFont& font,
                uint32_t colour, int32_t radius) {
  const QFontMetrics metrics(font);
  QImage coverage(sprite.width, sprite.height, QImage::Format_ARGB32_Premultiplied);
  coverage.fill(Qt::transparent);
  {
    QPainter painter(&coverage);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(radius, radius + metrics.ascent(), text);
  }
  const int32_t w = sprite.width, h = sprite.height;
  std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
  // The text coverage again inside a frame of `radius` empty pixels, for the halo below.
  const int32_t framedWidth = w + 2 * radius, framedHeight = h + 2 * radius;
  std::vector<uint8_t> framed(static_cast<size_t>(framedWidth) * framedHeight, 0);
  for (int32_t y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(coverage.constScanLine(y));
    uint8_t* out = framed.data() + static_cast<size_t>(y + radius) * framedWidth + radius;
    for (int32_t x = 0; x < w; ++x) {
      alpha[static_cast<size_t>(y) * w + x] = out[x] = static_cast<uint8_t>(line[x] >> 24);
    }
  }
  // Halo coverage: the most text coverage within `radius` of each pixel, along rows and
  // then along columns (a square; at two or three pixels it looks round). Outside the
  // sprite there is no coverage, so in the frame every window is whole and each pass is
  // a plain maximum of shifted rows, which the compiler does many pixels at a time.
  std::vector<uint8_t> across(static_cast<size_t>(w) * framedHeight);
  for (int32_t y = 0; y < framedHeight; ++y) {
    const uint8_t* in = framed.data() + static_cast<size_t>(y) * framedWidth;
    uint8_t* out = across.data() + static_cast<size_t>(y) * w;
    std::copy(in, in + w, out);
    for (int32_t k = 1; k <= 2 * radius; ++k)
      for (int32_t x = 0; x < w; ++x) out[x] = std::max(out[x], in[x + k]);
  }
  std::vector<uint8_t> halo(across.begin(), across.begin() + static_cast<ptrdiff_t>(w) * h);
  for (int32_t k = 1; k <= 2 * radius; ++k) {
    const uint8_t* below = across.data() + static_cast<size_t>(k) * w;
    for (size_t i = 0; i < halo.size(); ++i) halo[i] = std::max(halo[i], below[i]);
  }
  sprite.pixels.resize(alpha.size());
  const uint32_t tr = (colour >> 16) & 0xFF, tg = (colour >> 8) & 0xFF, tb = colour & 0xFF;
  const uint32_t hr = (kHaloColour >> 16) & 0xFF, hg = (kHaloColour >> 8) & 0xFF,
                 hb = kHaloColour & 0xFF;
  for (size_t i = 0; i < alpha.size(); ++i) {
    const uint32_t at = alpha[i], ah = halo[i] * (255 - at) / 255;
    const uint32_t a = at + ah;
    const uint32_t r = (tr * at + hr * ah + 127) / 255, g = (tg * at + hg * ah + 127) / 255,
                   b = (tb * at + hb * ah + 127) / 255;
    sprite.pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* row = sprite.pixels.data() + static_cast<size_t>(y) * w;
    for (int32_t x = 0; x < w;) {
      const uint32_t a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      const bool opaque = a == 255;
      int32_t end = x + 1;
      while (end < w && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
      sprite.runs.push_back({y, x, end - x, opaque});
      x = end;
    }
  }
}

// A sprite of the text's size (`advance`: its width in `font`), drawn when first blended.
std::unique_ptr<LabelSprite> MakeSprite(const QString& text, int32_t advance, const QFont& font,
                                        uint32_t colour, int32_t radius) {
  const QFontMetrics metrics(font);
  auto sprite = std::make_unique<LabelSprite>();
  const int32_t textWidth = std::max(advance, 1);
  const int32_t textHeight = metrics.ascent() + metrics.descent();
  sprite->width = textWidth + 2 * radius;
  sprite->height = textHeight + 2 * radius;
  sprite->draw = [text, font, colour, radius](const LabelSprite& self) {
    DrawSprite(self, text, font, colour, radius);
  };
  return sprite;
}

// Premultiplied source over the buffer's opaque pixels, clipped to the buffer.
void Blend(OffscreenBuffer& buffer, const LabelSprite& sprite, int32_t left, int32_t top) {
  const int32_t width = buffer.width(), height = buffer.height();
  if (left >= width || top >= height || left + sprite.width <= 0 || top + sprite.height <= 0)
    return;
  if (sprite.draw) {
    const auto draw = std::move(sprite.draw);
    sprite.draw = nullptr;
    draw(sprite);
  }
  for (const LabelSprite::Run& run : sprite.runs) {
    const int32_t y = top + run.row;
    if (y < 0 || y >= height) continue;
    const int32_t x0 = std::max(left + run.first, 0);
    const int32_t x1 = std::min(left + run.first + run.count, width);
    if (x0 >= x1) continue;
    const uint32_t* in = sprite.pixels.data() + static_cast<size_t>(run.row) * sprite.width - left;
    uint32_t* out = buffer.Row(y);
    if (run.opaque) {
      std::memcpy(out + x0, in + x0, static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
      continue;
    }
    for (int32_t x = x0; x < x1; ++x) {
      const uint32_t p = in[x], keep = 255 - (p >> 24), d = out[x];
      // Red and blue together, then green: two multiplies per pixel.
      const uint32_t rb = ((d & 0xFF00FFu) * keep + 0x800080u) >> 8 & 0xFF00FFu;
      const uint32_t g = ((d & 0x00FF00u) * keep + 0x008000u) >> 8 & 0x00FF00u;
      out[x] = 0xFF000000u | ((p & 0xFFFFFFu) + rb + g);
    }
  }
}

// --- Building a layout ------------------------------------------------------------------

int32_t LabelHeight(int32_t zoom) { return zoom >= 500 ? 24 : zoom == 400 ? 15 : 11; }

struct Wanted {
  const Location* location;
  const Category* category;
  StationWeight weight;  // equal weights keep category and file order
};

void BuildLayout(const CMap& map, OverlayCanvas& canvas, uint64_t key, LabelLayout* layout) {
  static InkTable ink;
  const CImage& view = *map.view;
  if (ink.serial() != view.serial) ink.Build(view);

  static uint32_t made = 0;
  *layout = LabelLayout();
  layout->key = key;
  layout->generation = ++made;
  const int32_t zoom = canvas.zoom(), dpr = canvas.dpr();
  const int32_t gz = std::max(view.GeometryZoom(), 1);
  layout->zoom = gz;
  const auto toPlacement = [gz](int32_t v) { return static_cast<int32_t>(int64_t{v} * gz / 100); };

  QFont font = QApplication::font();
  font.setPixelSize(std::max(LabelHeight(zoom) * dpr, 1));
  font.setWeight(QFont::Bold);
  const QFontMetrics metrics(font);
  const int32_t radius = 2 * dpr;

  const auto weights = StationWeights(map);
  std::vector<Wanted> wanted;
  std::vector<const Location*> stationOf;
  for (const Category* category = map.firstCategory; category; category = category->next) {
    if (category->kind == 2) continue;
    const bool markers = category->markerZoom != 0 && category->markerZoom <= zoom;
    const bool names = category->labelZoom != 0 && category->labelZoom <= zoom;
    const bool majors = !names && category->labelZoom != 0 && zoom >= kMajorNamesFrom;
    const uint32_t colour =
        Rgb(category->red & 0xFF, category->green & 0xFF, category->blue & 0xFF);
    const LabelSprite* bullet = nullptr;
    for (const Location* location = category->firstLocation; location;
         location = location->next) {
      if (location->name == nullptr) continue;
      layout->stations.push_back({toPlacement(location->x()), toPlacement(location->y())});
      const MapRect mark =
          MeasureStationMark(view.picture, location->x(), location->y(), kStationBoxHalfSize);
      // Outwards to whole placement pixels, so the mark stays covered at every zoom.
      const auto down = [gz](int32_t v) { return static_cast<int32_t>((int64_t{v} * gz) / 100); };
      const auto up = [gz](int32_t v) { return static_cast<int32_t>((int64_t{v} * gz + 99) / 100); };
      layout->marks.push_back({down(mark.left), down(mark.top), up(mark.right), up(mark.bottom)});
      stationOf.push_back(location);
      if (markers) {
        if (!bullet) {
          const QString text = QString::fromUtf16(kBullet);
          layout->sprites.push_back(
              MakeSprite(text, metrics.horizontalAdvance(text), font, colour, 0));
          bullet = layout->sprites.back().get();
        }
        layout->bullets.push_back({location, {location->x(), location->y()}, -bullet->width / 2,
                                   -bullet->height / 2, -1, bullet});
      }
      const auto found = weights.find(location);
      const StationWeight weight = found != weights.end() ? found->second : StationWeight();
      if (names || (majors && IsMajorStation(weight))) {
        wanted.push_back({location, category, weight});
      }
    }
  }
  layout->wanted = static_cast<int32_t>(wanted.size());
  std::stable_sort(wanted.begin(), wanted.end(),
                   [](const Wanted& a, const Wanted& b) { return WeighsMore(a.weight, b.weight); });

  // Each station's own box is its marker's; the name may touch it, never another's.
  std::unordered_map<const Location*, int32_t> markerOf;
  for (size_t i = 0; i < stationOf.size(); ++i)
    markerOf.emplace(stationOf[i], static_cast<int32_t>(i));
  std::vector<LabelRequest> requests;
  std::vector<QString> texts;
  std::vector<int32_t> advances;
  requests.reserve(wanted.size());
  for (const Wanted& w : wanted) {
    texts.push_back(QString::fromUtf16(w.location->name));
    advances.push_back(metrics.horizontalAdvance(texts.back()));
    LabelRequest request;
    request.anchor = {toPlacement(w.location->x()), toPlacement(w.location->y())};
    request.width = advances.back() + 2 * radius;
    request.height = metrics.ascent() + metrics.descent() + 2 * radius;
    request.marker = markerOf[w.location];
    request.own = layout->marks[request.marker];
    requests.push_back(request);
  }

  LabelPlacementSettings settings;
  // Close beside the station's own mark; further rings a few pixels out each.
  settings.clearance = std::max(2 * gz / 100, dpr);
  settings.ringStep = std::max(5 * gz / 100, 3 * dpr);
  settings.margin = 1;
  settings.bounds = {0, 0, toPlacement(view.pictureWidth), toPlacement(view.pictureHeight)};
  settings.cost = [gz](const LabelRect& r, int32_t index) {
    // Picture pixels of lines under the name, plus a step per candidate worth a fortieth
    // of the name's area (a further ring, a whole area): the first choice wins unless it
    // covers clearly more, and a name leaves its station only when it must.
    const auto picture = [gz](int32_t v) { return static_cast<int32_t>(int64_t{v} * 100 / gz); };
    const int32_t left = picture(r.left), top = picture(r.top);
    const int32_t right = picture(r.right), bottom = picture(r.bottom);
    const int32_t area = (right - left) * (bottom - top);
    return ink.Ink(left, top, right, bottom) + (index % kLabelPositions) * std::max(area / 40, 1) +
           (index / kLabelPositions) * area;
  };
  const std::vector<LabelPlace> places = PlaceLabels(requests, layout->marks, settings);

  for (size_t i = 0; i < requests.size(); ++i) {
    if (!places[i].placed) continue;
    const Wanted& w = wanted[i];
    const uint32_t colour =
        Rgb(w.category->red & 0xFF, w.category->green & 0xFF, w.category->blue & 0xFF);
    layout->sprites.push_back(MakeSprite(texts[i], advances[i], font, colour, radius));
    layout->names.push_back({w.location, {w.location->x(), w.location->y()},
                             places[i].dx, places[i].dy, places[i].candidate, layout->sprites.back().get()});
  }
}

}  // namespace

const LabelLayout& StationLabelLayout(const CMap& map, OverlayCanvas& canvas) {
  static LabelLayout layout;
  if (!map.view) {
    layout = LabelLayout();
    return layout;
  }
  const uint64_t key = LayoutKey(map, canvas.zoom(), canvas.dpr());
  if (layout.key != key || layout.generation == 0) BuildLayout(map, canvas, key, &layout);
  return layout;
}

void DrawStationLabels(const CMap& map, OverlayCanvas& canvas,
                       const std::function<bool()>& penPending) {
  if (!map.view || (penPending && penPending())) return;
  const LabelLayout& layout = StationLabelLayout(map, canvas);
  OffscreenBuffer& buffer = canvas.buffer();
  for (const auto* group : {&layout.bullets, &layout.names}) {
    for (const PlacedLabel& label : *group) {
      int32_t x, y;
      if (!VisibleInWindow(map, label.picture.x, label.picture.y, &x, &y)) continue;
      Blend(buffer, *label.sprite, x + label.dx, y + label.dy);
    }
  }
}
