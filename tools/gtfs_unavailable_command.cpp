// mivo-tool gtfs in a build without QtGui, which draws the map picture.
#include "command.h"

namespace tool {
namespace {

int RunGtfsUnavailable(const Args&) {
  PrintLine("gtfs: not available (mivo-tool was built without QtGui, which draws the map picture)");
  return kExitFailure;
}

}  // namespace

extern const Command kGtfsCommand = {"gtfs", "FEED OUTDIR [options]", &RunGtfsUnavailable};

}  // namespace tool
