// write_sounds: writes the wave sounds into a resources folder (`make sounds`).
#include <cstdio>
#include <filesystem>

#include "platform/file_io.h"
#include "sounds/sound_synthesis.h"

int main(int argc, char** argv) {
  // Exactly one argument, the resources folder; anything else exits with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_sounds RESOURCES_FOLDER\n");
    return 2;
  }
  const std::vector<SoundFile> files = SynthesizeAllSounds();
  for (const SoundFile& file : files) {
    const std::filesystem::path path = std::filesystem::path(argv[1]) / file.path;
    std::error_code error;
    // A failure here is left for the write below to report.
    std::filesystem::create_directories(path.parent_path(), error);
    // The first failed write stops with exit 1, leaving the files already written in place.
    if (!WriteFileAtomically(path.string(), file.bytes)) {
      std::fprintf(stderr, "write_sounds: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  std::printf("%zu sounds in %s\n", files.size(), argv[1]);
  return 0;
}
