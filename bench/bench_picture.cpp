// The map picture decoder against giflib on the same LZW data, and DrawPicture at every
// zoom level into a 1920 x 1080 buffer.
//
// The picture is generated here: 6400 x 6400 pixels that look like a network map (a light
// background, a street grid, parks and water, thick coloured lines, station rings and
// label-like marks), written by our own writer.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "mapview/image.h"
#include "mapview/picture_decoder.h"
#include "mapview/picture_writer.h"
#include "platform/file_io.h"
#include "platform/wide_text.h"

namespace {

// The side of the square picture, which is also its row stride in pixels.
constexpr int kSide = 6400;

// Palette indices. The twelve line colours follow kLine0, at indexes 6 to 17, and the first six
// entries of the palette below follow this order.
enum Colour : uint8_t { kPaper, kStreet, kPark, kWater, kInk, kWhite, kLine0 };
constexpr int kLineColours = 12;

struct MapPicture {
  std::vector<uint8_t> pixels;  // top row first
  std::vector<uint32_t> colours;
  std::string kzm;  // the file as written
  // The bytes of kzm with the first three replaced by "GIF", so giflib reads them.
  std::string gif;  // the same bytes with the other signature
};

// Clamps the rectangle to the picture and fills the half-open area from x0 to x1 and y0 to y1. An
// inverted width fills nothing.
void Rect(std::vector<uint8_t>& p, int x0, int y0, int x1, int y1, uint8_t c) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, kSide), y1 = std::min(y1, kSide);
  for (int y = y0; y < y1; ++y) std::memset(&p[size_t(y) * kSide + x0], c, std::max(x1 - x0, 0));
}

// Fills a disc of radius r. Pixels beyond radius r - 3 are ink and the rest white. For r = 12,
// squared distances 82 to 144 are ink and 0 to 81 white.
void Ring(std::vector<uint8_t>& p, int cx, int cy, int r) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      const int d = x * x + y * y, px = cx + x, py = cy + y;
      if (px < 0 || py < 0 || px >= kSide || py >= kSide || d > r * r) continue;
      p[size_t(py) * kSide + px] = d > (r - 3) * (r - 3) ? kInk : kWhite;
    }
}

const MapPicture& Picture() {
  // Built once on first use. Every benchmark shares this picture, and the fixed seed keeps it the
  // same across runs.
  static const MapPicture picture = [] {
    MapPicture m;
    m.pixels.assign(size_t(kSide) * kSide, kPaper);
    std::mt19937 random(42);
    auto rnd = [&](int n) { return int(random() % uint32_t(n)); };
    for (int i = 0; i < 60; ++i) {  // parks and water
      const int x = rnd(kSide), y = rnd(kSide);
      // Two rectangles in three are parks. Indexes 0, 3, 6 and so on are water.
      Rect(m.pixels, x, y, x + 100 + rnd(500), y + 100 + rnd(400), i % 3 ? kPark : kWater);
    }
    // Streets three pixels wide, spaced 90 to 129 pixels apart.
    for (int v = 40; v < kSide; v += 90 + rnd(40)) Rect(m.pixels, v, 0, v + 3, kSide, kStreet);
    for (int v = 40; v < kSide; v += 90 + rnd(40)) Rect(m.pixels, 0, v, kSide, v + 3, kStreet);
    std::vector<std::pair<int, int>> stations;
    // 24 lines of 14 legs each give 336 stations.
    for (int line = 0; line < 24; ++line) {  // lines run in steps, turning at stations
      const uint8_t colour = uint8_t(kLine0 + line % kLineColours);
      int x = rnd(kSide), y = rnd(kSide);
      for (int leg = 0; leg < 14; ++leg) {
        const int length = 150 + rnd(500), dir = rnd(4);
        // dir 0 goes right, 1 left, 2 down and 3 up. The clamp keeps every station inside the
        // picture.
        const int nx = std::clamp(x + (dir == 0 ? length : dir == 1 ? -length : 0), 0, kSide - 1);
        const int ny = std::clamp(y + (dir == 2 ? length : dir == 3 ? -length : 0), 0, kSide - 1);
        // The bar spans from 4 pixels before the lower end to 4 past the higher end, so a leg is
        // drawn 9 pixels thick.
        Rect(m.pixels, std::min(x, nx) - 4, std::min(y, ny) - 4, std::max(x, nx) + 5,
             std::max(y, ny) + 5, colour);
        stations.push_back({nx, ny});
        x = nx, y = ny;
      }
    }
    for (auto [x, y] : stations) {
      Ring(m.pixels, x, y, 12);
      for (int k = 0; k < 8; ++k)  // a label: a row of small dark marks
        Rect(m.pixels, x + 18 + k * 9, y - 6 + rnd(3), x + 24 + k * 9, y + 6, kInk);
    }
    m.colours = {0xF4F1E8, 0xD8D4CC, 0xBFE3B4, 0xA9CFF0, 0x202020, 0xFFFFFF};
    // The product is masked to 24 bits, because * binds tighter than &.
    for (int i = 0; i < kLineColours; ++i) m.colours.push_back(0x10305A * (i + 1) & 0xFFFFFF);
    EncodePicture(IndexedPixels{m.pixels.data(), kSide, kSide, kSide}, m.colours.data(),
                  int(m.colours.size()), &m.kzm);
    m.gif = m.kzm;
    std::memcpy(m.gif.data(), "GIF", 3);
    return m;
  }();
  return picture;
}

std::span<const uint8_t> Span(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

struct GifInput {
  const std::string* bytes;
  size_t pos = 0;
};

// A giflib read callback: it copies at most `wanted` bytes and fewer at the end of the data, then
// returns the count. pos never passes the size, so the subtraction cannot wrap.
int ReadGif(GifFileType* gif, GifByteType* dest, int wanted) {
  auto* in = static_cast<GifInput*>(gif->UserData);
  const size_t n = std::min(size_t(wanted), in->bytes->size() - in->pos);
  std::memcpy(dest, in->bytes->data() + in->pos, n);
  in->pos += n;
  return int(n);
}

bool DecodeOurs(const MapPicture& m) {
  PictureBitmap bitmap;
  return DecodePictureBytes(Span(m.kzm), &bitmap) == PICTURE_OK && !bitmap.empty();
}

bool DecodeGiflib(const MapPicture& m) {
  GifInput input{&m.gif};
  int error = 0;
  GifFileType* gif = DGifOpen(&input, &ReadGif, &error);
  if (!gif) return false;
  // The read succeeds only if giflib reads the whole file and finds exactly one image. The handle
  // is closed either way.
  const bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1;
  DGifCloseFile(gif, &error);
  return ok;
}

// 6400 × 6400 pixels is 40.96 megapixels per decode.
constexpr double kMegapixels = double(kSide) * kSide / 1e6;

void BM_DecodeOurs(benchmark::State& state) {
  const MapPicture& m = Picture();
  for (auto _ : state)
    if (!DecodeOurs(m)) state.SkipWithError("decode failed");
  // kIsIterationInvariantRate multiplies the value by the iteration count and divides by the time,
  // which gives megapixels per second.
  state.counters["MP/s"] =
      benchmark::Counter(kMegapixels, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["file_MB"] = double(m.kzm.size()) / 1e6;
}
BENCHMARK(BM_DecodeOurs)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_DecodeGiflib(benchmark::State& state) {
  const MapPicture& m = Picture();
  for (auto _ : state)
    if (!DecodeGiflib(m)) state.SkipWithError("giflib failed");
  state.counters["MP/s"] =
      benchmark::Counter(kMegapixels, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecodeGiflib)->Unit(benchmark::kMillisecond)->MinTime(3);

// Both decoders in turn on every iteration, so that the ratio comes from one run under
// the same conditions.
void BM_DecodeRatio(benchmark::State& state) {
  const MapPicture& m = Picture();
  using Clock = std::chrono::steady_clock;
  double ours = 0, giflib = 0;
  for (auto _ : state) {
    // Measures wall time on a steady clock, not the CPU time used elsewhere.
    const auto t0 = Clock::now();
    const bool a = DecodeOurs(m);
    const auto t1 = Clock::now();
    const bool b = DecodeGiflib(m);
    const auto t2 = Clock::now();
    if (!a || !b) state.SkipWithError("decode failed");
    ours += std::chrono::duration<double>(t1 - t0).count();
    giflib += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = double(state.iterations());
  state.counters["ours_MP/s"] = kMegapixels * n / ours;
  state.counters["giflib_MP/s"] = kMegapixels * n / giflib;
  // For example, 0.5 s for ours against 1.0 s for giflib gives a ratio of 2.
  state.counters["ratio"] = giflib / ours;  // above 1: ours is faster
}
BENCHMARK(BM_DecodeRatio)->Unit(benchmark::kMillisecond)->MinTime(5);

void BM_Encode(benchmark::State& state) {
  const MapPicture& m = Picture();
  for (auto _ : state) {
    std::string out;
    EncodePicture(IndexedPixels{m.pixels.data(), kSide, kSide, kSide}, m.colours.data(),
                  int(m.colours.size()), &out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["MP/s"] =
      benchmark::Counter(kMegapixels, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

class FullHdWindow : public MapWindow {
 public:
  // A fixed 1920 × 1080 client size. Present does nothing, so a frame costs only the drawing into
  // the buffer.
  void GetClientSize(int32_t* w, int32_t* h) const override { *w = 1920, *h = 1080; }
  void Present(const OffscreenBuffer&, int32_t, int32_t) override {}
};

// One frame: the shown part of the map picture stretched into the buffer, margins filled.
void BM_DrawPicture(benchmark::State& state) {
  const MapPicture& m = Picture();
  // The process id in the name keeps concurrent runs from sharing a file.
  const std::string path = "/tmp/mivo-bench-picture-" + std::to_string(::getpid()) + ".kzm";
  WriteFileAtomically(path, m.kzm);
  FullHdWindow window;
  {
    // The inner scope destroys the image before DeleteFile removes its file.
    CImage image(FromUtf8(path).c_str(), &window);
    if (!image.valid) {
      state.SkipWithError("picture not loaded");
    } else {
      // Set from the range argument. DenseRange below supplies 1 to 9, one case per zoom index.
      image.zoomIndex = int32_t(state.range(0));
      image.PositionView(nullptr, nullptr);
      for (auto _ : state) {
        image.DrawPicture();
        benchmark::ClobberMemory();
      }
      state.SetLabel(std::to_string(image.GetZoomPercent()) + "%");
    }
  }
  DeleteFile(path);
}
BENCHMARK(BM_DrawPicture)->DenseRange(1, 9)->Unit(benchmark::kMillisecond);

}  // namespace
