// mivo-tool geo MAP.DAB LAT LON | geo MAP.DAB --picture X Y: the map's GPS
// calibration and nearest stop, as the viewer computes them.
//   LAT LON      prints "X Y" (the picture point) or "not on the map", then
//                "nearest: NAME #ID DISTANCE m" or "nearest: none"
//   --picture    prints "LAT LON" or "not on the map"
// Exit 0 after a load, 1 with the error text when the map does not load.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "command.h"
#include "database/map.h"
#include "platform/wide_text.h"

namespace tool {
namespace {

int RunGeo(const Args& args);

}  // namespace

extern const Command kGeoCommand = {"geo", "MAP.DAB LAT LON | MAP.DAB --picture X Y", &RunGeo};

namespace {

bool ReadNumber(const std::string& text, double* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  *value = std::strtod(text.c_str(), &end);
  return errno == 0 && end && *end == 0;
}

bool ReadInt(const std::string& text, int* value) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || errno != 0 || !end || *end != 0 || v < INT32_MIN || v > INT32_MAX)
    return false;
  *value = static_cast<int>(v);
  return true;
}

std::string Format(const char* format, double a, double b) {
  char line[128];
  std::snprintf(line, sizeof(line), format, a, b);
  return line;
}

int RunGeo(const Args& args) {
  bool picture = args.size() == 4 && args[1] == "--picture";
  if (args.size() != 3 && !picture) return UsageError(kGeoCommand);
  double latitude = 0, longitude = 0;
  int x = 0, y = 0;
  if (picture ? !ReadInt(args[2], &x) || !ReadInt(args[3], &y)
              : !ReadNumber(args[1], &latitude) || !ReadNumber(args[2], &longitude)) {
    return UsageError(kGeoCommand);
  }

  CMap map(FromUtf8(args[0]).c_str());
  if (!map.LoadDatabase(nullptr)) {
    PrintLine(ToUtf8(map.errorText));
    return kExitFailure;
  }
  if (picture) {
    if (map.PictureToGeo(x, y, &latitude, &longitude))
      PrintLine(Format("%.7f %.7f", latitude, longitude));
    else
      PrintLine("not on the map");
    return kExitOk;
  }
  if (map.GeoToPicture(latitude, longitude, &x, &y))
    PrintLine(std::to_string(x) + " " + std::to_string(y));
  else
    PrintLine("not on the map");
  double distance = 0;
  const Location* stop = map.NearestStopToCoordinates(latitude, longitude, &distance);
  if (stop) {
    char metres[64];
    std::snprintf(metres, sizeof(metres), "%.1f m", distance);
    PrintLine("nearest: " + ToUtf8(View(stop->name)) + " #" + std::to_string(stop->id) + " " +
              metres);
  } else {
    PrintLine("nearest: none");
  }
  return kExitOk;
}

}  // namespace
}  // namespace tool
