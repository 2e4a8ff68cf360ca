// The 16 x 16 pictures of the button bars, the icon and the start and end marks, drawn
// here at any device pixel ratio so they stay sharp. Bitmaps are named by their resource
// numbers; each holds images side by side, in the order the bars use them.
#pragma once

#include <QIcon>
#include <QImage>

inline constexpr int kMainBarBitmap = 171;      // 10 images
inline constexpr int kSelectMapBitmap = 182;    // 2
inline constexpr int kBackBitmap = 185;         // 1
inline constexpr int kUserLocationsBitmap = 255;  // 5
inline constexpr int kLiveInfoBitmap = 281;     // 2
inline constexpr int kLookupBitmap = 285;       // 5
inline constexpr int kRouteBarBitmap = 291;     // 3
inline constexpr int kServicesBitmap = 304;     // 3
inline constexpr int kIconResource = 195;
inline constexpr int kStartMarkBitmap = 334;
inline constexpr int kEndMarkBitmap = 335;
inline constexpr int kButtonPixels = 16;

// Image `image` of bitmap `bitmap` at `scale` times 16 x 16 pixels (transparent when the
// pair is unknown).
QImage ButtonPicture(int bitmap, int image, int scale);
// The picture at 1x and 2x; `blankWhenDisabled` gives the disabled state no picture.
QIcon ButtonIcon(int bitmap, int image, bool blankWhenDisabled);
// The program's icon and the two marks (a green and a red dot).
QIcon ProgramIcon();
QImage MarkPicture(int bitmap, int scale);
