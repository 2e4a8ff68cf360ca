// Our decoder against giflib on real pictures, and our writer's output read back by both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "gif_oracle.h"
#include "mapview/picture_decoder.h"
#include "mapview/picture_writer.h"

namespace {

std::string GifPath(const std::string& name) { return MIVO_TEST_DATA "/gif/" + name; }

std::span<const uint8_t> Span(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// The pictures of the shared collection that meet the map picture format.
const char* const kQualifying[] = {
    "giflib-porsche.gif",
    "giflib-solid2.gif",
    "giflib-treescap.gif",
    "giflib-gifgrid.gif",
    "giflib-wedge.gif",
    "giflib-sample_1.gif",
    "giflib-gif_file_stream.gif",
    "wuffs-harvesters.gif",
    "wuffs-hibiscus.regular.gif",
    "wuffs-hibiscus.primitive.gif",
    "wuffs-hat.gif",
    "wuffs-bricks-dither.gif",
    "wuffs-hippopotamus.regular.gif",
    "wuffs-pjw-thumbnail.gif",
    "pillow-test.colors.gif",
    "pillow-comment_after_only_frame.gif",
    "pillow-test_extents_transparency.gif",
    "gifsuite-static_nontransparent.gif",
    "gifsuite-static_transparent.gif",
    // Not a map picture as a whole, but its first image is, and only that one is read.
    "gifsuite-animated_noloop.gif",
};

class QualifyingPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(QualifyingPicture, DecodesLikeGiflib) {
  const std::vector<uint8_t> gif = ReadAllBytes(GifPath(GetParam()));
  ASSERT_FALSE(gif.empty()) << "missing " << GifPath(GetParam());
  OraclePicture expected;
  std::string error;
  ASSERT_TRUE(DecodeWithGiflib(gif, &expected, &error)) << error;

  PictureBitmap ours;
  ASSERT_EQ(DecodePictureBytes(WithSignature(gif, "KZM"), &ours), PICTURE_OK);
  EXPECT_EQ(CompareWithOracle(ours, expected), "");
}

TEST_P(QualifyingPicture, RewrittenPictureReadsBackInBoth) {
  PictureBitmap original;
  ASSERT_EQ(DecodePictureBytes(WithSignature(ReadAllBytes(GifPath(GetParam())), "KZM"), &original),
            PICTURE_OK);
  std::string written;
  ASSERT_TRUE(EncodePicture(original, &written));

  PictureBitmap again;
  ASSERT_EQ(DecodePictureBytes(Span(written), &again), PICTURE_OK);
  OraclePicture peer;
  std::string error;
  ASSERT_TRUE(DecodeWithGiflib(WithSignature(Span(written), "GIF"), &peer, &error)) << error;
  EXPECT_EQ(CompareWithOracle(again, peer), "");
  // Same pixels as the original; the table may have grown to a power of two.
  OraclePicture originalAsOracle{original.width, original.height, {}, {}};
  for (int y = 0; y < original.height; ++y)
    for (int x = 0; x < original.width; ++x)
      originalAsOracle.pixels.push_back(original.PixelAt(x, y));
  originalAsOracle.colours.assign(original.colours, original.colours + 256);
  EXPECT_EQ(CompareWithOracle(again, originalAsOracle), "");
}

INSTANTIATE_TEST_SUITE_P(RealGifs, QualifyingPicture, ::testing::ValuesIn(kQualifying),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Minimum code size 11: giflib refuses the file, so its pixels are checked through a
// rewrite at code size 8, which giflib reads.
TEST(PeerDecoder, MinimumCodeSizeElevenMatchesItsRewrite) {
  const std::vector<uint8_t> gif = ReadAllBytes(GifPath("pillow-issue_2811.gif"));
  PictureBitmap ours;
  ASSERT_EQ(DecodePictureBytes(WithSignature(gif, "KZM"), &ours), PICTURE_OK);
  ASSERT_FALSE(ours.empty());
  EXPECT_EQ(ours.width, 100);
  EXPECT_EQ(ours.height, 100);
  std::string written;
  ASSERT_TRUE(EncodePicture(ours, &written));
  OraclePicture peer;
  std::string error;
  ASSERT_TRUE(DecodeWithGiflib(WithSignature(Span(written), "GIF"), &peer, &error)) << error;
  EXPECT_EQ(CompareWithOracle(ours, peer), "");
  // A photo-like picture: many distinct values, not a run of zeros from a failed decode.
  std::vector<bool> seen(256);
  int distinct = 0;
  for (uint8_t p : peer.pixels) distinct += !seen[p], seen[p] = true;
  EXPECT_EQ(distinct, 234);
}

struct Expected {
  const char* file;
  int result;
  bool hasPicture;
};

// The rest of the collection: pictures outside the format and those at its open points.
const Expected kOthers[] = {
    {"giflib-treescap-interlaced.gif", PICTURE_OK, true},  // rows stay in stored order
    {"wuffs-hippopotamus.interlaced.gif", PICTURE_OK, true},
    {"pillow-text_mono.gif", PICTURE_OK, true},
    {"giflib-x-trans.gif", PICTURE_BAD_FORMAT, false},
    {"giflib-welcome2.gif", PICTURE_BAD_FORMAT, false},
    {"giflib-fire.gif", PICTURE_BAD_FORMAT, false},
    {"giflib-sample_2_animation.gif", PICTURE_BAD_FORMAT, false},
    {"wuffs-bricks-gray.gif", PICTURE_BAD_FORMAT, false},
    {"wuffs-muybridge.gif", PICTURE_BAD_FORMAT, false},
    {"wuffs-multiple-graphic-controls.gif", PICTURE_BAD_FORMAT, false},
    {"wuffs-empty-palette.gif", PICTURE_BAD_FORMAT, false},
    {"wuffs-no-frames.gif", PICTURE_BAD_FORMAT, false},
    {"pillow-hopper.gif", PICTURE_BAD_FORMAT, false},
    {"pillow-hopper_zero_comment_subblocks.gif", PICTURE_BAD_FORMAT, false},
    {"pillow-no_palette.gif", PICTURE_BAD_FORMAT, false},
    {"pillow-iss634.gif", PICTURE_BAD_FORMAT, false},
    {"pillow-transparent.gif", PICTURE_BAD_FORMAT, false},
    {"gifsuite-animated_loop.gif", PICTURE_BAD_FORMAT, false},
    // Cut off in the image data with most pixels missing.
    {"wuffs-hippopotamus.interlaced.truncated.gif", PICTURE_BAD_FORMAT, false},
    // Sizes of 0: nothing to show.
    {"wuffs-zero-width-frame.gif", PICTURE_BAD_FORMAT, false},
    {"pillow-zero_width.gif", PICTURE_BAD_FORMAT, false},
    // Minimum code size 143: no picture, and the 65535 x 1321 bitmap is never allocated.
    {"pillow-decompression_bomb.gif", PICTURE_OK, false},
    // Five pixels for a 2 x 2 picture: the fifth is not stored, the rest is not read.
    {"wuffs-pixel-data-too-much-good-lzw.gif", PICTURE_OK, true},
    {"wuffs-pixel-data-too-much-bad-lzw.gif", PICTURE_OK, true},
    // End codes before the last pixel: the missing pixels are colour 0.
    {"wuffs-pixel-data-not-enough.gif", PICTURE_OK, true},
    {"wuffs-pixel-data-none.gif", PICTURE_OK, true},
};

class OtherPicture : public ::testing::TestWithParam<Expected> {};

TEST_P(OtherPicture, GivesItsResult) {
  const std::vector<uint8_t> gif = ReadAllBytes(GifPath(GetParam().file));
  ASSERT_FALSE(gif.empty());
  PictureBitmap ours;
  EXPECT_EQ(DecodePictureBytes(WithSignature(gif, "KZM"), &ours), GetParam().result);
  EXPECT_EQ(!ours.empty(), GetParam().hasPicture);
}

INSTANTIATE_TEST_SUITE_P(RealGifs, OtherPicture, ::testing::ValuesIn(kOthers),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Pictures only our writer makes: every table size, widths around the row padding, long
// runs, noise that fills the string table again and again.
struct Synthetic {
  const char* name;
  int width, height, colours;
  int pattern;  // 0 noise, 1 stripes, 2 one colour
};

class WrittenPicture : public ::testing::TestWithParam<Synthetic> {};

TEST_P(WrittenPicture, ReadsBackInBoth) {
  const Synthetic& s = GetParam();
  std::mt19937 random(7);
  std::vector<uint8_t> pixels(size_t(s.width) * s.height);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const int x = int(i % s.width), y = int(i / s.width);
    pixels[i] = static_cast<uint8_t>(s.pattern == 0   ? random() % s.colours
                                     : s.pattern == 1 ? ((x / 7 + y / 3) % s.colours)
                                                      : s.colours - 1);
  }
  std::vector<uint32_t> colours(s.colours);
  for (int i = 0; i < s.colours; ++i) colours[i] = (0x010203u * i ^ 0x804020u) & 0xFFFFFF;
  std::string written;
  ASSERT_TRUE(EncodePicture(IndexedPixels{pixels.data(), s.width, s.width, s.height},
                            colours.data(), s.colours, &written));

  OraclePicture expected{s.width, s.height, pixels, colours};
  PictureBitmap ours;
  ASSERT_EQ(DecodePictureBytes(Span(written), &ours), PICTURE_OK);
  EXPECT_EQ(CompareWithOracle(ours, expected), "");
  OraclePicture peer;
  std::string error;
  ASSERT_TRUE(DecodeWithGiflib(WithSignature(Span(written), "GIF"), &peer, &error)) << error;
  EXPECT_EQ(peer.pixels, pixels);
}

INSTANTIATE_TEST_SUITE_P(Writer, WrittenPicture,
                         ::testing::Values(Synthetic{"OnePixel", 1, 1, 2, 0},
                                           Synthetic{"TwoColourNoise", 61, 47, 2, 0},
                                           Synthetic{"ThreeColours", 5, 9, 3, 1},
                                           Synthetic{"SixteenColourNoise", 203, 157, 16, 0},
                                           Synthetic{"FullTableNoise", 640, 480, 256, 0},
                                           Synthetic{"Stripes", 1001, 333, 129, 1},
                                           Synthetic{"OneColourRun", 3000, 2000, 5, 2},
                                           Synthetic{"WideRow", 65535, 2, 256, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
