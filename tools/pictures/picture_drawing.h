// The drawing of every picture under resources/: the button strips, the start and end
// marks, the program icon. `make pictures` writes what these draw; a test checks that the
// files in the repository still equal it pixel for pixel.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

// Bitmap `bitmap` (a number from app/picture_files.h) with all its images side by side, at
// `scale` (1 or 2) times 16 pixels a button; a null image for an unknown number.
QImage DrawButtonStrip(int bitmap, int scale);
// The start (334) or end (335) mark: a green or red dot on transparent, 16 x 16 at `scale`.
QImage DrawMark(int bitmap, int scale);
// The program icon, `pixels` square.
QImage DrawProgramIcon(int pixels);

// One file under resources/: its relative path and its pixels.
struct PictureFile {
  QString path;
  QImage image;
};
// Every picture file the program uses, in a fixed order.
std::vector<PictureFile> DrawAllPictures();
