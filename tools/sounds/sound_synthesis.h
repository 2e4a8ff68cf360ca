// The wave sounds under resources/sounds/: short chimes made of a few decaying tones.
// `make sounds` writes them; a test checks that the files still equal what this makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kSoundSampleRate = 22050;  // mono, 16-bit

// The samples of wave resource `wave` (216, 217, 219 or 220); empty for any other number.
std::vector<int16_t> SynthesizeSound(int wave);
// A RIFF/WAVE file of the samples: PCM, mono, 16-bit, kSoundSampleRate.
std::string WaveFile(const std::vector<int16_t>& samples);

// One file under resources/: its relative path and its bytes.
struct SoundFile {
  std::string path;
  std::string bytes;
};
// Every sound file the program uses, in a fixed order.
std::vector<SoundFile> SynthesizeAllSounds();
