// mivo-tool encode, in a build without QtGui to read pictures with.
#include "command.h"

namespace tool {
namespace {

int RunEncode(const Args&) {
  PrintLine("encode is not available: this mivo-tool was built without Qt 6 Gui");
  return kExitFailure;
}

}  // namespace

extern const Command kEncodeCommand = {"encode", "IN OUT.KZM", &RunEncode};

}  // namespace tool
