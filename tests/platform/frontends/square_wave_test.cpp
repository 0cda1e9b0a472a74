#include "platform/frontends/window/square_wave.h"

#include <gtest/gtest.h>

#include <limits>

namespace kalviro::platform {
namespace {

constexpr int kRateHz = 8000;

TEST(SquareWave, NoteSoundsForItsSoundingPartThenRests) {
  Tune tune;
  tune.notes = {{1000.0, 0.5, 0.25}, {0.0, 0.25, 0.0}};
  const auto samples = SquareWaveSamples(tune, kRateHz);
  ASSERT_EQ(samples.size(), 6000u);
  // 1000 Hz at 8000 samples a second: four high samples, four low.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(samples[static_cast<std::size_t>(i)], i < 4 ? kSquareAmplitude : -kSquareAmplitude) << i;
  int crossings = 0;
  for (std::size_t i = 1; i < 2000; ++i) crossings += (samples[i] > 0) != (samples[i - 1] > 0);
  EXPECT_EQ(crossings, 499);  // 250 cycles in the sounding quarter second
  for (std::size_t i = 2000; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << i;
}

TEST(SquareWave, WildNotesMakeNoHugeOrBrokenBuffer) {
  Tune tune;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  tune.notes = {{440.0, -1.0, -1.0}, {nan, 0.1, 0.1}, {440.0, 0.1, nan}, {1e9, 0.1, 0.1}, {440.0, 1e12, 1e12}};
  const auto samples = SquareWaveSamples(tune, kRateHz);
  // 0.1 s of silence (NaN frequency), 0.1 s of tone, 0.1 s too high to play; the
  // endless note is cut off rather than allocated.
  EXPECT_EQ(samples.size(), 2400u);
  for (std::size_t i = 0; i < 800; ++i) ASSERT_EQ(samples[i], 0);
  EXPECT_NE(samples[800], 0);
  for (std::size_t i = 1600; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0);
}

}  // namespace
}  // namespace kalviro::platform
