// mivo-tool decode PICTURE [--ppm OUT.ppm]: decodes a map picture with the viewer's decoder.
#include <string>

#include "command.h"
#include "mapview/image.h"
#include "mapview/picture_decoder.h"
#include "platform/file_io.h"
#include "platform/wide_text.h"

namespace tool {
namespace {

// Declared ahead so that kDecodeCommand can take its address.
int RunDecode(const Args& args);

}  // namespace

extern const Command kDecodeCommand = {"decode", "PICTURE [--ppm OUT.ppm]", &RunDecode};

namespace {

// Binary PPM through the colour table, top row first.
std::string ToPpm(const PictureBitmap& picture) {
  // The header for a 2 x 1 picture is "P6\n2 1\n255\n", followed by 6 bytes of RGB.
  std::string out =
      "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
  out.reserve(out.size() + static_cast<size_t>(picture.width) * picture.height * 3);
  for (int32_t y = 0; y < picture.height; ++y) {
    const uint8_t* row = picture.Row(y);
    for (int32_t x = 0; x < picture.width; ++x) {
      // Each row byte is an index into the colour table.
      const uint32_t colour = picture.colours[row[x]];
      out.push_back(static_cast<char>((colour >> 16) & 0xFF));
      out.push_back(static_cast<char>((colour >> 8) & 0xFF));
      out.push_back(static_cast<char>(colour & 0xFF));
    }
  }
  return out;
}

int RunDecode(const Args& args) {
  std::string path, ppm;
  for (size_t i = 0; i < args.size(); ++i) {
    // --ppm takes the next argument and may be given only once. A second --ppm, or one with no
    // value after it, falls to the usage error.
    if (args[i] == "--ppm" && i + 1 < args.size() && ppm.empty()) {
      ppm = args[++i];
    } else if (args[i].rfind("--", 0) == 0 || !path.empty()) {
      return UsageError(kDecodeCommand);
    } else {
      path = args[i];
    }
  }
  if (path.empty()) return UsageError(kDecodeCommand);

  // The same words the picture object would put in its errorText.
  char16_t fileName[kImagePathChars];
  CopyText(fileName, kImagePathChars, FromUtf8(path));
  PictureBitmap picture;
  const int result = DecodePicture(fileName, &picture);
  char16_t message[kImageErrorChars];
  // When no error text is produced and there is still no picture, the constructor-failure wording
  // stands in.
  if (!PictureErrorText(result, fileName, message, kImageErrorChars)) {
    if (picture.empty()) CopyText(message, kImageErrorChars, kImageConstructorFailure);
  }
  if (picture.empty()) {
    PrintLine(ToUtf8(message));
    return kExitFailure;
  }
  // The PPM is written only after a successful decode, and the size line is printed only when that
  // write succeeds.
  if (!ppm.empty() && !WriteFileAtomically(ppm, ToPpm(picture))) {
    PrintLine("cannot write " + ppm);
    return kExitFailure;
  }
  PrintLine(std::to_string(picture.width) + "x" + std::to_string(picture.height));
  return kExitOk;
}

}  // namespace
}  // namespace tool
