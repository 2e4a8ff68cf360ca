/*
 * Paints the small feed's network once as a whole picture, then again in bands of 1, 7 and 64
 * rows, and compares each band with the same rows of the whole picture. Bands may differ only
 * slightly: no channel by more than 8, and at most a twentieth of the drawn pixels.
 */
#include "gtfs/map_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "gtfs/network_builder.h"
#include "small_feed.h"

namespace {

// Shifts 0, 8 and 16 give the blue, green and red bytes of a 0xRRGGBB pixel.
int Channel(uint32_t c, int shift) { return static_cast<int>(c >> shift & 0xFF); }

TEST(MapPainter, AnySplitIntoBandsPaintsTheWholePicture) {
  gtfs::Feed feed;
  ASSERT_EQ(LoadTables(SmallFeed(), &feed), "");
  gtfs::BuildOptions options;
  options.walkMetres = gtfs::kDefaultWalkMetres;
  gtfs::Network network;
  gtfs::Sketch sketch;
  gtfs::Projection projection;
  std::string error;
  ASSERT_TRUE(gtfs::BuildNetwork(feed, options, &network, &sketch, &error)) << error;
  ASSERT_TRUE(gtfs::MakeProjection(gtfs::StationArea(sketch), 300, &projection, &error)) << error;
  const gtfs::MapPainting painting(sketch, gtfs::NaiveOrder(sketch), projection, 300,
                                   gtfs::StyleFor(projection));
  const int32_t width = painting.width(), height = painting.height();
  std::vector<uint32_t> whole(static_cast<size_t>(width) * height);
  painting.PaintRows(0, height, whole.data());
  const size_t drawn = static_cast<size_t>(std::count_if(
      whole.begin(), whole.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; }));
  // More than 2% of the pixels must be drawn, so the band comparison cannot pass on a blank
  // picture.
  ASSERT_GT(drawn, whole.size() / 50);

  // Where a band's edge cuts a stroke, antialiasing may come out a shade apart; every
  // line, mark and walk is still there, in its colour.
  for (const int32_t band : {1, 7, 64}) {
    std::vector<uint32_t> rows(static_cast<size_t>(width) * band);
    size_t apart = 0;
    int most = 0;
    for (int32_t top = 0; top < height; top += band) {
      // The last band may be shorter: with 100 rows and bands of 64, the second band paints 36
      // rows.
      const int32_t count = std::min(band, height - top);
      painting.PaintRows(top, count, rows.data());
      for (size_t i = 0; i < static_cast<size_t>(width) * count; ++i) {
        const uint32_t a = rows[i], b = whole[static_cast<size_t>(top) * width + i];
        // Only the colour bytes are compared; the top byte is masked off.
        if ((a & 0xFFFFFF) == (b & 0xFFFFFF)) continue;
        ++apart;
        for (int shift : {0, 8, 16})
          most = std::max(most, std::abs(Channel(a, shift) - Channel(b, shift)));
      }
    }
    EXPECT_LE(most, 8) << "bands of " << band;
    EXPECT_LE(apart, drawn / 20) << "bands of " << band;
  }
}

}  // namespace
