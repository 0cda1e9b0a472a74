#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "orbit/fast_sincos.h"

namespace kalviro::orbit {
namespace {

// A few units in the last place of a value of at most 1.
constexpr double kFewUlps = 4.5e-16;

bool SameBits(const SinCos& a, const SinCos& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(FastSinCosPair, SameBitsAsOneAtATime) {
  std::mt19937_64 random(11);
  const double ranges[] = {1e-8, 1.0, 7.0, 400.0, 1e5, 9.9e5};
  for (double range : ranges) {
    std::uniform_real_distribution<double> pick(-range, range);
    int mismatches = 0;
    for (int i = 0; i < 100000; ++i) {
      const double x = pick(random);
      const double y = pick(random);
      const SinCosPair pair = FastSinCosPair(x, y);
      mismatches += !SameBits(pair.first, FastSinCos(x)) + !SameBits(pair.second, FastSinCos(y));
    }
    EXPECT_EQ(mismatches, 0) << "within +-" << range;
  }
  // Every quadrant, both signs, and the arguments that go to the library.
  const double quarter = 1.5707963267948966;
  for (int k = -9; k <= 9; ++k) {
    const SinCosPair pair = FastSinCosPair(k * quarter, -k * quarter + 0.25);
    EXPECT_TRUE(SameBits(pair.first, FastSinCos(k * quarter))) << k;
    EXPECT_TRUE(SameBits(pair.second, FastSinCos(-k * quarter + 0.25))) << k;
  }
  const SinCosPair far = FastSinCosPair(0.5, 3e6);
  EXPECT_TRUE(SameBits(far.first, FastSinCos(0.5)));
  EXPECT_DOUBLE_EQ(far.second.sin, std::sin(3e6));
  EXPECT_TRUE(std::isnan(FastSinCosPair(NAN, 1.0).first.cos));
}

// A rotation by a correction of any size gives the sine and cosine of the sum,
// on both sides of the sizes where the series change.
TEST(SmallRotation, RotatedByACorrectionIsTheSumsSineAndCosine) {
  const double deltas[] = {0.0,    1e-15,  3e-10, 5e-5,  9.99e-5, 1e-4,  1.01e-4, 2e-3,
                           -2e-3,  7e-3,   -9.99e-3, 1e-2, 0.0101, -0.3, 2.5,    -40.0};
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> pickA(-7.0, 7.0);
  for (double delta : deltas) {
    double worst = 0.0;
    for (int i = 0; i < 2000; ++i) {
      const double a = pickA(random);
      const SinCos rotated = Rotated(FastSinCos(a), SinCosOfCorrection(delta));
      // The sum in long double is exact enough for the deltas above.
      const long double sum = static_cast<long double>(a) + delta;
      worst = std::max({worst, std::fabs(rotated.sin - static_cast<double>(std::sin(sum))),
                        std::fabs(rotated.cos - static_cast<double>(std::cos(sum)))});
    }
    EXPECT_LT(worst, kFewUlps) << "delta " << delta;
  }
}

TEST(SmallRotation, SeriesOfSmallAnglesMatchTheLibraryWhereCombined) {
  // On their own the short series are exact in absolute terms (what matters
  // once they are combined with values of order 1).
  const struct {
    double delta;
    bool tiny;
  } cases[] = {{1e-9, true}, {-6e-5, true}, {9.9e-5, true}, {1e-4, false}, {-4e-3, false}, {9.9e-3, false}};
  for (const auto& c : cases) {
    const SinCos series = c.tiny ? TinyAngleSinCos(c.delta) : SmallAngleSinCos(c.delta);
    EXPECT_NEAR(series.sin, std::sin(c.delta), 1e-17) << c.delta;
    EXPECT_NEAR(series.cos, std::cos(c.delta), 1.2e-16) << c.delta;
    const SinCos chosen = NearZeroSinCos(c.delta);
    EXPECT_TRUE(SameBits(chosen, series)) << c.delta;
  }
}

}  // namespace
}  // namespace kalviro::orbit
