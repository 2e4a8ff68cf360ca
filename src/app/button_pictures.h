// The 16 x 16 pictures of the button bars, the icon and the start and end marks, read from
// the files compiled into the program (resources/ in the source tree; see picture_files.h
// for their numbers and names). Each bitmap comes drawn for 1x and for 2x pixels, so it
// stays sharp on either kind of screen.
#pragma once

#include <QIcon>
#include <QImage>

#include "app/picture_files.h"

// Image `image` of bitmap `bitmap` at `scale` times 16 x 16 pixels (transparent when the
// pair is unknown). Scales above 2 are the 2x picture enlarged smoothly.
QImage ButtonPicture(int bitmap, int image, int scale);
// The picture at 1x and 2x; `blankWhenDisabled` gives the disabled state no picture.
QIcon ButtonIcon(int bitmap, int image, bool blankWhenDisabled);
// The program's icon and the two marks (a green and a red dot).
QIcon ProgramIcon();
QImage MarkPicture(int bitmap, int scale);
