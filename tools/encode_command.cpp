// mivo-tool encode IN OUT.KZM: writes any picture QtGui can read as a map picture.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <string>
#include <vector>

#include "colour_reducer.h"
#include "command.h"
#include "mapview/picture_writer.h"
#include "platform/file_io.h"

namespace tool {
namespace {

// Declared ahead so that kEncodeCommand can take its address.
int RunEncode(const Args& args);

}  // namespace

extern const Command kEncodeCommand = {"encode", "IN OUT.KZM", &RunEncode};

namespace {

// The picture's colours, indexed. An indexed picture keeps its own table.
IndexedPicture ReadIndexed(const QImage& image, bool* reduced) {
  *reduced = false;
  // Palette pictures keep their own table and are never reduced. Alpha is dropped from each table
  // entry.
  if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
      image.format() == QImage::Format_MonoLSB) {
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    if (indexed.colorCount() >= 1 && indexed.colorCount() <= 256) {
      IndexedPicture out;
      out.width = indexed.width();
      out.height = indexed.height();
      for (QRgb colour : indexed.colorTable()) out.colours.push_back(colour & 0xFFFFFF);
      for (int y = 0; y < out.height; ++y) {
        const uchar* row = indexed.constScanLine(y);
        // Only width bytes are copied from each scanline, leaving out the padding at the end of
        // Qt's aligned rows.
        out.pixels.insert(out.pixels.end(), row, row + out.width);
      }
      return out;
    }
  }
  // Transparent parts are shown on white, as on a page.
  QImage flat(image.size(), QImage::Format_RGB32);
  // Starts from white so that painting the image on top blends any transparency against white.
  flat.fill(Qt::white);
  {
    // The painter must end before the pixels are read, so it lives in its own scope.
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
  }
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(flat.width()) * flat.height());
  for (int y = 0; y < flat.height(); ++y) {
    // Format_RGB32 pixels are 0xffRRGGBB; IndexColours ignores the top byte.
    const auto* row = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
    pixels.insert(pixels.end(), row, row + flat.width());
  }
  return IndexColours(pixels, flat.width(), flat.height(), reduced);
}

int RunEncode(const Args& args) {
  // Exactly two paths, and neither may look like an option.
  if (args.size() != 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0)
    return UsageError(kEncodeCommand);
  const QImage image(QString::fromStdString(args[0]));
  if (image.isNull()) {
    PrintLine("cannot read picture: " + args[0]);
    return kExitFailure;
  }
  // Larger pictures are refused before any colour work is done.
  if (image.width() > 65535 || image.height() > 65535) {
    PrintLine("picture too large for a map picture (at most 65535 x 65535): " + args[0]);
    return kExitFailure;
  }
  bool reduced = false;
  const IndexedPicture indexed = ReadIndexed(image, &reduced);
  if (reduced)
    std::fprintf(stderr, "mivo-tool encode: %s has more than 256 colours; reduced to 256\n",
                 args[0].c_str());

  std::string bytes;
  // indexed.pixels is packed with width bytes per row and no gap, so width is passed for the row
  // length as well.
  const IndexedPixels pixels{indexed.pixels.data(), indexed.width, indexed.width, indexed.height};
  // A failure to encode and a failure to write both report "cannot write".
  if (!EncodePicture(pixels, indexed.colours.data(), static_cast<int>(indexed.colours.size()),
                     &bytes) ||
      !WriteFileAtomically(args[1], bytes)) {
    PrintLine("cannot write " + args[1]);
    return kExitFailure;
  }
  // For example, "640x480 256 colours".
  PrintLine(std::to_string(indexed.width) + "x" + std::to_string(indexed.height) + " " +
            std::to_string(indexed.colours.size()) + " colours");
  return kExitOk;
}

}  // namespace
}  // namespace tool
