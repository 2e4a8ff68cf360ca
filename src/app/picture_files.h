// The numbers of the pictures and where their files lie: under resources/ in the source
// tree, and under ":/" in the program's compiled-in Qt resources. Bitmaps are 16 pixels
// high with 16 x 16 images side by side, in the order the bars use them; each has a 1x file
// and an @2x file drawn for twice the pixels.
#pragma once

#include <QString>

inline constexpr int kMainBarBitmap = 171;        // 10 images
inline constexpr int kSelectMapBitmap = 182;      // 2
inline constexpr int kBackBitmap = 185;           // 1
inline constexpr int kUserLocationsBitmap = 255;  // 5
inline constexpr int kLiveInfoBitmap = 281;       // 2
inline constexpr int kLookupBitmap = 285;         // 5
inline constexpr int kRouteBarBitmap = 291;       // 3
inline constexpr int kServicesBitmap = 304;       // 3
inline constexpr int kIconResource = 195;
inline constexpr int kStartMarkBitmap = 334;  // one image
inline constexpr int kEndMarkBitmap = 335;    // one image
inline constexpr int kButtonPixels = 16;

// The sizes the program icon comes in, square, in pixels.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// "bitmaps/171.png", "bitmaps/171@2x.png".
inline QString BitmapFile(int bitmap, int scale) {
  return QStringLiteral("bitmaps/%1%2.png")
      .arg(bitmap)
      .arg(scale == 2 ? QStringLiteral("@2x") : QString());
}
// "icons/195-32.png".
inline QString IconFile(int pixels) {
  return QStringLiteral("icons/%1-%2.png").arg(kIconResource).arg(pixels);
}
