/*
 * Checks the combined sine and cosine against the standard library, first on random arguments in
 * ever wider ranges, then at whole quarter turns, zero, a far argument and non-numbers.
 */
#include "orbit/fast_sincos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kalviro::orbit {
namespace {

// A few units in the last place of a value of at most 1.
constexpr double kFewUlps = 4.5e-16;

TEST(FastSinCos, AgreesWithTheLibrary) {
  std::mt19937_64 random(7);
  const double ranges[] = {1e-8, 1.0, 7.0, 400.0, 1e5, 9.9e5};
  for (double range : ranges) {
    std::uniform_real_distribution<double> pick(-range, range);
    // One worst error per range, over sine and cosine together, so that a failure names the range
    // that broke.
    double worst = 0.0;
    for (int i = 0; i < 200000; ++i) {
      const double x = pick(random);
      const SinCos sc = FastSinCos(x);
      worst = std::max({worst, std::fabs(sc.sin - std::sin(x)), std::fabs(sc.cos - std::cos(x))});
    }
    EXPECT_LT(worst, kFewUlps) << "within +-" << range;
  }
}

TEST(FastSinCos, QuadrantsAndSpecialArguments) {
  const double quarter = 1.5707963267948966;
  const double expected[][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 1}};
  for (int k = 0; k < 5; ++k) {
    // The double nearest to pi is not pi itself, so its sine is about 1.2e-16 instead of 0; hence
    // a tolerance here.
    const SinCos sc = FastSinCos(k * quarter);
    EXPECT_NEAR(sc.sin, expected[k][0], 1e-15) << k;
    EXPECT_NEAR(sc.cos, expected[k][1], 1e-15) << k;
  }
  EXPECT_EQ(FastSinCos(0.0).sin, 0.0);
  EXPECT_EQ(FastSinCos(0.0).cos, 1.0);
  // Far arguments and non-numbers go to the library.
  EXPECT_DOUBLE_EQ(FastSinCos(1e7).sin, std::sin(1e7));
  EXPECT_TRUE(std::isnan(FastSinCos(NAN).sin));
  EXPECT_TRUE(std::isnan(FastSinCos(INFINITY).cos));
}

}  // namespace
}  // namespace kalviro::orbit
