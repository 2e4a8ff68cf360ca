// The overlay primitives' pixels: sizes at the zoom levels, ring colours, the pin.
#include "app/map_overlays.h"

#include <gtest/gtest.h>

#include "mapview/offscreen_buffer.h"

namespace {

constexpr uint32_t kPaper = Rgb(10, 200, 10);

struct Canvas {
  explicit Canvas(int zoom, int dpr = 1) {
    buffer.Create(200, 200);
    buffer.Fill(0, 0, 200, 200, kPaper);
    canvas = std::make_unique<OverlayCanvas>(buffer, zoom, dpr);
  }
  uint32_t At(int x, int y) { return buffer.Row(y)[x]; }
  // Widths of the runs of equal colour along row y, from x outwards to the right,
  // mirrored: the diameters of the circles centred on (x, y).
  std::vector<std::pair<int, uint32_t>> Diameters(int x, int y) {
    std::vector<std::pair<int, uint32_t>> runs;
    int right = x;
    while (right < 200 && At(right, y) != kPaper) {
      const uint32_t colour = At(right, y);
      while (right < 200 && At(right, y) == colour) ++right;
      runs.emplace_back(2 * (right - x), colour);
    }
    return runs;
  }
  OffscreenBuffer buffer;
  std::unique_ptr<OverlayCanvas> canvas;
};

TEST(MapOverlaysTest, TargetCirclesGrowWithTheZoomButNeverShrink) {
  const struct {
    int zoom;
    std::vector<int> diameters;  // innermost first
  } cases[] = {
      {100, {6, 8, 12, 14, 16}},
      {50, {6, 8, 12, 14, 16}},
      {200, {12, 16, 24, 28, 32}},
  };
  for (const auto& c : cases) {
    Canvas canvas(c.zoom);
    canvas.canvas->DrawTarget(100, 100, 12, kRed);
    const auto runs = canvas.Diameters(100, 100);
    ASSERT_EQ(runs.size(), c.diameters.size()) << c.zoom;
    const uint32_t colours[] = {kRed, kGrey, kRed, kGrey, kWhite};
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].first, c.diameters[i]) << c.zoom << " circle " << i;
      EXPECT_EQ(runs[i].second, colours[i]) << c.zoom << " circle " << i;
    }
    // Round, not square: the same in the column.
    int top = 100;
    while (canvas.At(100, top - 1) != kPaper) --top;
    EXPECT_EQ(2 * (100 - top), c.diameters.back()) << c.zoom;
  }
}

TEST(MapOverlaysTest, DiscRingColourFollowsTheBrightness) {
  const struct {
    uint32_t colour, ring;
  } cases[] = {
      {Rgb(0, 0, 0), Rgb(100, 100, 100)},
      {Rgb(0, 0, 255), Rgb(0, 0, 155)},
      {Rgb(255, 255, 255), Rgb(155, 155, 155)},
      {Rgb(1, 0, 0), Rgb(101, 100, 100)},  // brightness 0.3: below 0.5
      {Rgb(2, 0, 0), Rgb(0, 0, 0)},        // 0.6: darkened
      {Rgb(0, 0, 4), Rgb(100, 100, 104)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RingColour(c.colour), c.ring) << std::hex << c.colour;
    Canvas canvas(100);
    canvas.canvas->DrawDisc(100, 100, 10, c.colour);
    const auto runs = canvas.Diameters(100, 100);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], std::make_pair(10, c.colour));
    EXPECT_EQ(runs[1], std::make_pair(12, c.ring));
  }
}

TEST(MapOverlaysTest, PinStandsOnItsPointWithTheHeadAbove) {
  Canvas canvas(100);
  canvas.canvas->DrawPin(100, 100, kBlue, Rgb(102, 204, 255));
  EXPECT_EQ(canvas.At(100, 100), kBlack);     // the point
  EXPECT_EQ(canvas.At(99, 95), kGrey);        // the shaft, lit from the left
  EXPECT_EQ(canvas.At(100, 95), kDarkGrey);
  EXPECT_EQ(canvas.At(100, 86), kBlue);       // the head's middle
  EXPECT_EQ(canvas.At(100, 80), Rgb(102, 204, 255));  // its rim, at the top
  EXPECT_EQ(canvas.At(100, 79), kPaper);      // the head spans y - 20 ... y - 8
  EXPECT_EQ(canvas.At(94, 86), Rgb(102, 204, 255));
  EXPECT_EQ(canvas.At(93, 86), kPaper);       // and x - 6 ... x + 6
  EXPECT_EQ(canvas.At(100, 102), kPaper);
}

TEST(MapOverlaysTest, FadeLightensEveryOtherPixel) {
  Canvas canvas(100);
  canvas.canvas->FadeMap();
  EXPECT_EQ(canvas.At(0, 0), kFadeLight);
  EXPECT_EQ(canvas.At(1, 0), kPaper);
  EXPECT_EQ(canvas.At(17, 1), kFadeLight);
  EXPECT_EQ(canvas.At(17, 2), kPaper);
  // Drawn smoothly below 100 %: every pixel halfway, no pattern.
  Canvas smooth(50);
  smooth.canvas->FadeMap();
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {17, 2}, {199, 199}})
    EXPECT_EQ(smooth.At(x, y), Rgb((10 + 253 + 1) / 2, (200 + 253 + 1) / 2, (10 + 253 + 1) / 2));
}

}  // namespace
