/*
 * Checks the map picture decoder against files assembled byte by byte with BuildPicture and
 * PackCodes, so each header rule, truncation point and LZW edge case is reached on purpose. Each
 * test decodes from memory with DecodePictureBytes, or from disk with DecodePicture in the last
 * test. It then checks the returned code and whether a bitmap was left behind. Pixels are compared
 * top row first through TopDown, so expectations read in file order even though the bitmap stores
 * rows bottom-up. kGoodData is the default pixel data that header cases fall back on.
 */
#include "mapview/picture_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_builder.h"
#include "support/temp_dir.h"

// GCC warns about the members a designated initializer leaves to their defaults, which is
// the point of using them here.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// 2 x 2 picture 0 1 / 2 3 at minimum code size 2: clear, 0, 1, 2, 3, end.
const std::string kGoodData = SubBlocks(PackCodes(2, {4, 0, 1, 2, 3, 5}));

// The picture's pixels, top row first.
std::vector<int> TopDown(const PictureBitmap& bitmap) {
  // PixelAt is indexed with y = 0 as the picture's top row, so this list follows the file's row
  // order rather than the memory layout checked further down.
  std::vector<int> pixels;
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x) pixels.push_back(bitmap.PixelAt(x, y));
  return pixels;
}

// result is the expected return code; hasPicture says whether a non-empty bitmap must remain
// afterwards, since some cases return PICTURE_OK with no picture.
struct HeaderCase {
  const char* name;
  PictureSetup setup;
  int result;
  bool hasPicture;
};

// An extension of the given length: the 0x21 introducer followed by zero bytes. The cases below
// accept one 8-byte extension but refuse 9 bytes or two of them.
std::string Extension(size_t bytes) {
  std::string e(bytes, '\0');
  e[0] = 0x21;
  return e;
}

class Header : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(Header, GivesItsResult) {
  HeaderCase c = GetParam();
  // An empty data string stands for the valid 2 x 2 stream, so only cases that set data, such as
  // MinCodeSizeMissing with " ", keep their own bytes.
  if (c.setup.data.empty()) c.setup.data = kGoodData;
  PictureBitmap bitmap;
  EXPECT_EQ(DecodePictureBytes(Bytes(BuildPicture(c.setup)), &bitmap), c.result);
  EXPECT_EQ(!bitmap.empty(), c.hasPicture);
}

INSTANTIATE_TEST_SUITE_P(
    Decoder, Header,
    ::testing::Values(
        HeaderCase{"Good", {}, PICTURE_OK, true},
        HeaderCase{"OtherSignature", {.signature = "GIF"}, PICTURE_BAD_SIGNATURE, false},
        HeaderCase{"NoColourTable", {.screenFlags = 0x01}, PICTURE_BAD_FORMAT, false},
        HeaderCase{"LocalColourTable", {.descriptorFlags = 0x80}, PICTURE_BAD_FORMAT, false},
        HeaderCase{"InterlaceBitIgnored", {.descriptorFlags = 0x40}, PICTURE_OK, true},
        HeaderCase{"ExtensionOfEightBytes", {.extension = Extension(8)}, PICTURE_OK, true},
        HeaderCase{"ExtensionOfNineBytes", {.extension = Extension(9)}, PICTURE_BAD_FORMAT, false},
        HeaderCase{
            "TwoExtensions", {.extension = Extension(8) + Extension(8)}, PICTURE_BAD_FORMAT, false},
        HeaderCase{"ZeroWidth", {.width = 0}, PICTURE_BAD_FORMAT, false},
        HeaderCase{"ZeroHeight", {.height = 0}, PICTURE_BAD_FORMAT, false},
        HeaderCase{"MinCodeSizeOne", {.minCodeSize = 1}, PICTURE_OK, false},
        HeaderCase{"MinCodeSizeTwelve", {.minCodeSize = 12}, PICTURE_OK, false},
        HeaderCase{"MinCodeSizeMissing", {.minCodeSize = -1, .data = " "}, PICTURE_OK, false},
        // 65535 x 65535 is refused before any memory is asked for.
        HeaderCase{"HugeSize", {.width = 65535, .height = 65535}, PICTURE_NO_MEMORY, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Decoder, EveryTruncationIsRefusedByTheRightStep) {
  const std::string file = BuildPicture({});
  // 13 bytes of signature, version and screen descriptor, 12 for the default 4-entry colour table
  // (screenFlags 0x81 gives 2 << 1 = 4 entries of 3 bytes), and 10 for the image descriptor: 35
  // bytes, ending just before the minimum code size.
  const size_t descriptorEnd = 13 + 12 + 10;
  for (size_t length = 0; length < file.size(); ++length) {
    PictureBitmap bitmap;
    const int result = DecodePictureBytes(Bytes(file.substr(0, length)), &bitmap);
    // Under 6 bytes the three signature letters plus "89a" are incomplete, so the signature check
    // is what fails.
    if (length < 6)
      EXPECT_EQ(result, PICTURE_BAD_SIGNATURE) << length;
    else if (length < descriptorEnd)
      EXPECT_EQ(result, PICTURE_BAD_FORMAT) << length;
    else if (length == descriptorEnd)
      EXPECT_EQ(result, PICTURE_OK) << length;  // no code size: no picture
    else
      EXPECT_EQ(result, PICTURE_BAD_FORMAT) << length;  // pixels missing
    // None of the prefixes leaves a bitmap, including the 35-byte file that returns PICTURE_OK.
    EXPECT_TRUE(bitmap.empty()) << length;
  }
}

TEST(Decoder, ColourTableBecomesQuadsWithTheRestBlack) {
  PictureBitmap two, all;
  // screenFlags 0x80 declares 2 << 0 = 2 entries; entry 1 is (1, 2, 3) from BuildPicture.
  // kGoodData still decodes even though it uses pixel values 2 and 3.
  ASSERT_EQ(DecodePictureBytes(Bytes(BuildPicture({.screenFlags = 0x80, .data = kGoodData})), &two),
            PICTURE_OK);
  EXPECT_EQ(two.colourCount, 2);
  EXPECT_EQ(two.colours[1], 0x010203u);  // red 1, green 2, blue 3
  for (int i = 2; i < 256; ++i) ASSERT_EQ(two.colours[i], 0u) << i;
  // Bytes in memory: blue, green, red, 0.
  const auto* quad = reinterpret_cast<const uint8_t*>(&two.colours[1]);
  EXPECT_EQ((std::vector<int>{quad[0], quad[1], quad[2], quad[3]}), (std::vector<int>{3, 2, 1, 0}));

  // screenFlags 0x87 gives 2 << 7 = 256 entries. Entry 255 is (255, 510 mod 256, 765 mod 256) =
  // (255, 254, 253), hence 0xFFFEFD. At code size 8 the clear code is 256 and the end code is 257.
  ASSERT_EQ(DecodePictureBytes(
                Bytes(BuildPicture({.screenFlags = 0x87,
                                    .minCodeSize = 8,
                                    .data = SubBlocks(PackCodes(8, {256, 255, 0, 1, 2, 257}))})),
                &all),
            PICTURE_OK);
  EXPECT_EQ(all.colourCount, 256);
  EXPECT_EQ(all.colours[255], 0xFFFEFDu);
  EXPECT_EQ(TopDown(all), (std::vector<int>{255, 0, 1, 2}));
}

TEST(Decoder, RowsAreStoredBottomUpWithPaddedStride) {
  struct {
    uint16_t width, height;
    int stride;
  } cases[] = {{1, 4, 4}, {5, 1, 8}, {4, 1, 4}, {3, 2, 4}};
  for (const auto& c : cases) {
    std::vector<int> codes = {4};
    // Pixel i is i % 4, so the file's first row holds x % 4 at column x, which is what the checks
    // below look for.
    for (int i = 0; i < c.width * c.height; ++i) codes.push_back(i % 4);
    codes.push_back(5);
    PictureBitmap bitmap;
    ASSERT_EQ(DecodePictureBytes(Bytes(BuildPicture({.width = c.width,
                                                     .height = c.height,
                                                     .data = SubBlocks(PackCodes(2, codes))})),
                                 &bitmap),
              PICTURE_OK);
    EXPECT_EQ(bitmap.stride, c.stride);
    // The file's first row is the last row in memory.
    const uint8_t* lastRow = bitmap.bits.get() + size_t(c.height - 1) * c.stride;
    for (int x = 0; x < c.width; ++x) EXPECT_EQ(lastRow[x], x % 4);
    // Bytes between the width and the stride must be zero, not leftover data.
    for (int x = c.width; x < c.stride; ++x) EXPECT_EQ(lastRow[x], 0) << "padding";
  }
}

// blockSize and terminate are passed to SubBlocks to vary the sub-block cutting and to drop the
// zero-length end block.
struct StreamCase {
  const char* name;
  int minCodeSize;
  uint16_t width, height;
  std::vector<int> codes;
  int result;
  std::vector<int> pixels;  // top-down; empty when no picture is expected
  size_t blockSize = 255;
  bool terminate = true;
};

class Stream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(Stream, DecodesAsExpected) {
  const StreamCase& c = GetParam();
  // For code sizes up to 8 the global table gets 2 << (m - 1) = 2^m entries, so every root code
  // has a colour. For example, m = 2 gives flags 0x81 and 4 entries. Larger sizes get the full
  // 256.
  const std::string file = BuildPicture(
      {.screenFlags = static_cast<uint8_t>(0x80 | (c.minCodeSize > 8 ? 7 : c.minCodeSize - 1)),
       .width = c.width,
       .height = c.height,
       .minCodeSize = c.minCodeSize,
       .data = SubBlocks(PackCodes(c.minCodeSize, c.codes), c.blockSize, c.terminate)});
  PictureBitmap bitmap;
  EXPECT_EQ(DecodePictureBytes(Bytes(file), &bitmap), c.result);
  if (c.pixels.empty()) {
    EXPECT_TRUE(bitmap.empty());
  } else {
    ASSERT_FALSE(bitmap.empty());
    EXPECT_EQ(TopDown(bitmap), c.pixels);
  }
}

std::vector<int> Repeat(int value, int count) { return std::vector<int>(count, value); }
std::vector<int> Concat(std::vector<std::vector<int>> parts) {
  std::vector<int> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Right after a clear code and a root no entry has been added yet, so the next free code is 6.
// That makes 6 undefined in StringCodeAfterClear and 7 too high in CodeAboveNext. In
// TwelveBitCodes the entry 2050 is "5 7", and only its first pixel fits in the width of 3.
INSTANTIATE_TEST_SUITE_P(
    Decoder, Stream,
    ::testing::Values(
        // Code 6 is being defined as it is used: "1" followed by its own first byte.
        StreamCase{"CodeEqualToNext", 2, 3, 1, {4, 1, 6, 5}, PICTURE_OK, {1, 1, 1}},
        StreamCase{
            "StringsFromTheTable", 2, 6, 1, {4, 1, 2, 6, 7, 5}, PICTURE_OK, {1, 2, 1, 2, 2, 1}},
        // The third code grows the width to 4 bits; the clear code resets it to 3.
        StreamCase{
            "ClearInTheMiddle", 2, 5, 1, {4, 0, 1, 2, 3, 4, 0, 5}, PICTURE_OK, {0, 1, 2, 3, 0}},
        StreamCase{"NoLeadingClear", 2, 2, 1, {1, 2, 5}, PICTURE_OK, {1, 2}},
        StreamCase{"LeadingStringCode", 2, 2, 1, {6, 5}, PICTURE_BAD_FORMAT, {}},
        StreamCase{"StringCodeAfterClear", 2, 4, 1, {4, 1, 2, 4, 6, 5}, PICTURE_BAD_FORMAT, {}},
        StreamCase{"CodeAboveNext", 2, 4, 1, {4, 1, 7, 5}, PICTURE_BAD_FORMAT, {}},
        StreamCase{"EndBeforeLastPixel", 2, 2, 2, {4, 3, 5}, PICTURE_OK, {3, 0, 0, 0}},
        // The third pixel is not stored and the code after it is never read.
        StreamCase{"MorePixelsThanPicture", 2, 2, 1, {4, 1, 2, 3, 7}, PICTURE_OK, {1, 2}},
        // The padding bits of the last byte read as one more code (0).
        StreamCase{
            "DataEndsWithPixelsMissing", 2, 5, 1, {4, 1, 2}, PICTURE_BAD_FORMAT, {}, 255, false},
        StreamCase{"DataEndsAfterLastPixel", 2, 2, 1, {4, 1, 2}, PICTURE_OK, {1, 2}},
        StreamCase{"OneByteBlocks", 2, 6, 1, {4, 1, 2, 6, 7, 5}, PICTURE_OK, {1, 2, 1, 2, 2, 1}, 1},
        // Minimum code size 11: 12-bit codes from the start.
        StreamCase{"TwelveBitCodes", 11, 3, 1, {2048, 5, 7, 2050, 2049}, PICTURE_OK, {5, 7, 5}},
        StreamCase{"RootAbove255", 11, 2, 1, {2048, 5, 300, 2049}, PICTURE_BAD_FORMAT, {}},
        // 4091 zeros fill the table (entries 6 to 4095) without a clear code; then 4095
        // ("00") and a root still decode at 12 bits and nothing is added past the table.
        StreamCase{"FullTableWithoutClear", 2, 4094, 1,
                   Concat({{4}, Repeat(0, 4091), {4095, 1, 5}}), PICTURE_OK,
                   Concat({Repeat(0, 4093), {1}})}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing path and a directory both fail at opening. An empty file opens but fails at the
// signature.
TEST(Decoder, FilesThatCannotBeReadOrAreEmpty) {
  TempDir dir;
  PictureBitmap bitmap;
  EXPECT_EQ(DecodePicture(dir.File16("missing.kzm").c_str(), &bitmap), PICTURE_OPEN_FAILED);
  EXPECT_EQ(DecodePicture(FromUtf8(dir.path()).c_str(), &bitmap), PICTURE_OPEN_FAILED);
  EXPECT_EQ(DecodePicture(FromUtf8(dir.Write("empty.kzm", "")).c_str(), &bitmap),
            PICTURE_BAD_SIGNATURE);
  EXPECT_EQ(
      DecodePicture(FromUtf8(dir.Write("good.kzm", BuildPicture({.data = kGoodData}))).c_str(),
                    &bitmap),
      PICTURE_OK);
  // The same bitmap object is reused across the failing calls; only this successful decode is
  // checked for its pixels.
  EXPECT_EQ(TopDown(bitmap), (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
