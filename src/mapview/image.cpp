#include "mapview/image.h"

#include <algorithm>

#include "mapview/picture_decoder.h"
#include "mapview/picture_format.h"
#include "platform/wide_text.h"

namespace {

// A scale below 1 would make the geometry divide by zero; above 8 nothing is that dense.
int32_t ScaleOf(const MapWindow* window) {
  return window != nullptr ? std::clamp(window->PixelScale(), 1, 8) : 1;
}

// State shared by every CImage.
struct Shared {
  int objectCount = 0;
  uint32_t serials = 0;
  MapWindow* window = nullptr;  // given to the first object and to WindowResized
  OffscreenBuffer buffer;
  std::mutex bufferMutex;
};

Shared& State() {
  static Shared shared;
  return shared;
}

bool CreateBuffer(MapWindow* window) {
  int32_t width = 0, height = 0;
  if (window) window->GetClientSize(&width, &height);
  return State().buffer.Create(width, height);
}

void JoinMessage(std::u16string_view first, std::u16string_view second, char16_t* dest,
                 size_t capacity) {
  CopyText(dest, capacity, first);
  AppendText(dest, capacity, u" ");
  AppendText(dest, capacity, second);
}

}  // namespace

bool PictureErrorText(int result, const char16_t* fileName, char16_t* dest, size_t capacity) {
  const std::u16string_view name = View(fileName);
  switch (result) {
    case PICTURE_OPEN_FAILED:
      JoinMessage(kImageOpenFailed, name, dest, capacity);
      return true;
    case PICTURE_BAD_SIGNATURE:
      JoinMessage(name, kImageNotValid, dest, capacity);
      return true;
    case PICTURE_BAD_FORMAT:
      JoinMessage(name, kImageNotSupported, dest, capacity);
      return true;
    case PICTURE_NO_MEMORY:
      JoinMessage(kImageNoMemory, name, dest, capacity);
      return true;
    default:
      return false;
  }
}

OffscreenBuffer& CImage::Buffer() { return State().buffer; }
std::mutex& CImage::BufferMutex() { return State().bufferMutex; }
MapWindow* CImage::Window() { return State().window; }
int CImage::ObjectCount() { return State().objectCount; }

CImage::CImage(const char16_t* path, MapWindow* window) {
  CopyText(errorText, kImageErrorChars, kImageConstructorFailure);
  Shared& shared = State();
  serial = ++shared.serials;
  if (++shared.objectCount == 1) shared.window = window;
  CopyText(fileName, kImagePathChars, path);
  const int result = DecodePicture(fileName, &picture);
  if (PictureErrorText(result, fileName, errorText, kImageErrorChars)) return;
  if (picture.empty()) return;  // minimum code size missing or out of range
  // Made with the first object, after its picture, so that the frame can take the rest
  // of the picture's last huge page; made again here if an earlier attempt failed, so
  // one failure does not leave every later map without a buffer.
  if (!shared.buffer.exists() && !CreateBuffer(shared.window)) return;  // text as set above

  pictureWidth = picture.width;
  pictureHeight = picture.height;
  windowWidth = shared.buffer.width();
  windowHeight = shared.buffer.height();
  pixelScale = ScaleOf(shared.window);
  zoomIndex = DEFAULT_ZOOM_INDEX;
  valid = true;
}

CImage::~CImage() {
  Shared& shared = State();
  if (shared.objectCount == 1) {
    shared.buffer.Release();
    shared.window = nullptr;
  }
  --shared.objectCount;
}

bool CImage::LoadOverview(const char16_t* path, int32_t left, int32_t top, int32_t right,
                          int32_t bottom) {
  PictureBitmap decoded;
  if (DecodePicture(path, &decoded) != PICTURE_OK || decoded.empty()) return false;
  overview = std::move(decoded);
  overviewLeft = left;
  overviewTop = top;
  overviewRight = right;
  overviewBottom = bottom;
  hasOverview = true;
  return true;
}

void CImage::GetErrorText(char16_t* dest, size_t capacity) const {
  CopyText(dest, capacity, errorText);
}

void CImage::WindowResized(MapWindow* window) {
  if (!valid) return;
  Shared& shared = State();
  shared.window = window;
  int32_t width = 0, height = 0;
  if (window) window->GetClientSize(&width, &height);
  pixelScale = ScaleOf(window);
  if (width == windowWidth && height == windowHeight) return;
  windowWidth = width;
  windowHeight = height;
  // Every loaded map comes through here after a resize; the first one rebuilds.
  if (shared.buffer.exists() && shared.buffer.width() == width && shared.buffer.height() == height)
    return;
  CreateBuffer(window);
}
