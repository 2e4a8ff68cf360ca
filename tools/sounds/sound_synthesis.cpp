#include "sounds/sound_synthesis.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// One struck tone: a sine with two soft overtones, a 5 ms rise and an exponential fall.
struct Tone {
  double startMs;
  double hertz;
  double level;    // peak, 0 to 1
  double decayMs;  // time for the level to fall to 1/e
};

std::vector<int16_t> Render(const std::vector<Tone>& tones, double lengthMs) {
  const int count = static_cast<int>(lengthMs * kSoundSampleRate / 1000);
  const int fadeOut = kSoundSampleRate / 100;  // 10 ms to silence: no click at the end
  std::vector<int16_t> samples(count);
  for (int n = 0; n < count; ++n) {
    const double ms = n * 1000.0 / kSoundSampleRate;
    double value = 0;
    for (const Tone& tone : tones) {
      const double t = ms - tone.startMs;
      if (t < 0) continue;
      const double rise = std::min(t / 5.0, 1.0);
      const double envelope = tone.level * rise * std::exp(-t / tone.decayMs);
      const double phase = 2 * kPi * tone.hertz * t / 1000.0;
      value += envelope * (std::sin(phase) + 0.2 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase));
    }
    if (count - n < fadeOut) value *= static_cast<double>(count - n) / fadeOut;
    value = std::clamp(value, -1.0, 1.0);
    samples[n] = static_cast<int16_t>(std::lround(value * 32767));
  }
  return samples;
}

// Notes of the equal-tempered scale.
constexpr double kC5 = 523.25, kE5 = 659.26, kG5 = 783.99, kA5 = 880.00, kC6 = 1046.50;

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::vector<int16_t> SynthesizeSound(int wave) {
  switch (wave) {
    case 216:  // a change: two notes up, as a chime asking to get off
      return Render({{0, kE5, 0.35, 90}, {110, kA5, 0.35, 140}}, 420);
    case 217:  // the destination: a falling chord that settles
      return Render({{0, kG5, 0.3, 120}, {120, kE5, 0.3, 140}, {240, kC5, 0.35, 260},
                     {240, kC6, 0.12, 200}},
                    800);
    case 219:  // the start: a rising arpeggio
      return Render({{0, kC5, 0.3, 100}, {90, kE5, 0.3, 100}, {180, kG5, 0.32, 180}}, 560);
    case 220:  // a stop passed: one soft, short tick
      return Render({{0, kA5, 0.22, 25}}, 90);
    default:
      return {};
  }
}

std::string WaveFile(const std::vector<int16_t>& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out;
  out += "RIFF";
  PutLittleEndian(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, 16, 4);                    // format chunk size
  PutLittleEndian(out, 1, 2);                     // PCM
  PutLittleEndian(out, 1, 2);                     // mono
  PutLittleEndian(out, kSoundSampleRate, 4);      // samples per second
  PutLittleEndian(out, kSoundSampleRate * 2, 4);  // bytes per second
  PutLittleEndian(out, 2, 2);                     // bytes per frame
  PutLittleEndian(out, 16, 2);                    // bits per sample
  out += "data";
  PutLittleEndian(out, dataBytes, 4);
  for (int16_t sample : samples) PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
  return out;
}

std::vector<SoundFile> SynthesizeAllSounds() {
  std::vector<SoundFile> files;
  for (int wave : {216, 217, 219, 220}) {
    files.push_back({"sounds/" + std::to_string(wave) + ".wav", WaveFile(SynthesizeSound(wave))});
  }
  return files;
}
