#pragma once
// The PC speaker's sound: a tune's notes as a square wave, sample by sample.
// Kept free of SDL so that it can be checked on its own.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/speaker.h"

namespace kalviro::platform {

// Loud enough to hear, well short of clipping when the sound system mixes.
inline constexpr std::int16_t kSquareAmplitude = 6000;

// Signed 16-bit mono samples of the tune: each note sounds for its sounding part
// and is silent for the rest of its duration; a rest (0 Hz) is silence.
inline std::vector<std::int16_t> SquareWaveSamples(const Tune& tune, int sampleRateHz) {
  std::vector<std::int16_t> samples;
  // Tunes come from the program's own texts, but a wild tempo or length must
  // not make a buffer of gigabytes: ten minutes is more than any tune.
  constexpr double kLongestTuneSeconds = 600.0;
  double total = 0.0;
  for (const Note& note : tune.notes) {
    const double duration = std::isfinite(note.durationSeconds) ? std::fmax(note.durationSeconds, 0.0) : 0.0;
    if (total + duration > kLongestTuneSeconds) break;
    total += duration;
    const double sounding = std::isfinite(note.soundingSeconds)
                                ? std::fmin(std::fmax(note.soundingSeconds, 0.0), duration)
                                : duration;
    const auto count = static_cast<std::size_t>(std::lround(duration * sampleRateHz));
    const auto soundingCount = static_cast<std::size_t>(std::lround(sounding * sampleRateHz));
    const bool audible = std::isfinite(note.frequencyHz) && note.frequencyHz > 0.0 &&
                         note.frequencyHz < sampleRateHz / 2.0;
    for (std::size_t i = 0; i < count; ++i) {
      std::int16_t value = 0;
      if (audible && i < soundingCount) {
        const double phase = std::fmod(static_cast<double>(i) * note.frequencyHz / sampleRateHz, 1.0);
        value = phase < 0.5 ? kSquareAmplitude : static_cast<std::int16_t>(-kSquareAmplitude);
      }
      samples.push_back(value);
    }
  }
  return samples;
}

}  // namespace kalviro::platform
