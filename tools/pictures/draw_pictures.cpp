// draw_pictures: writes the button strips, the marks and the program icon into a resources
// folder (`make pictures`). With --sheet FILE it also writes every picture enlarged side by
// side, for looking at the pixels.
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <cstdio>
#include <cstring>

#include "pictures/picture_drawing.h"

namespace {

bool Save(const QImage& image, const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

// Each picture enlarged to 8 screen pixels per 1x pixel, on a mid grey, one under another.
QImage ContactSheet(const std::vector<PictureFile>& files) {
  constexpr int kZoom = 8, kGap = 8;
  int width = 0, height = kGap;
  for (const PictureFile& file : files) {
    const int zoom = file.image.height() > 32 ? 1 : kZoom * 16 / file.image.height();
    width = std::max(width, file.image.width() * zoom + 2 * kGap);
    height += file.image.height() * zoom + kGap;
  }
  QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(150, 150, 150));
  QPainter p(&sheet);
  int y = kGap;
  for (const PictureFile& file : files) {
    const int zoom = file.image.height() > 32 ? 1 : kZoom * 16 / file.image.height();
    p.drawImage(QRect(kGap, y, file.image.width() * zoom, file.image.height() * zoom), file.image);
    y += file.image.height() * zoom + kGap;
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--sheet") == 0)) {
    std::fprintf(stderr, "usage: draw_pictures RESOURCES_FOLDER [--sheet FILE]\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const std::vector<PictureFile> files = DrawAllPictures();
  for (const PictureFile& file : files) {
    if (!Save(file.image, folder + '/' + file.path)) {
      std::fprintf(stderr, "draw_pictures: cannot write %s\n",
                   qPrintable(folder + '/' + file.path));
      return 1;
    }
  }
  if (argc == 4 && !Save(ContactSheet(files), QString::fromLocal8Bit(argv[3]))) {
    std::fprintf(stderr, "draw_pictures: cannot write %s\n", argv[3]);
    return 1;
  }
  std::printf("%zu pictures in %s\n", files.size(), argv[1]);
  return 0;
}
