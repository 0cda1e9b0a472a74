#include "maps/circle_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orbit/angles.h"

namespace kalviro::maps {
namespace {

// Single-precision points: a few ten-thousandths of a degree.
constexpr double kFloatTolerance_deg = 2e-4;

struct CircleCase {
  const char* name;
  double lat, lon, radius;
};

// Ordinary, on the date line, centred west, round the north pole, round the
// south pole, a centre at the pole itself and a circle wider than a hemisphere.
constexpr CircleCase kCircles[] = {
    {"mid-latitude", 40.25, -105.5, 20.0}, {"date line", 10.0, 179.0, 15.0},  {"west", -33.0, -70.0, 12.0},
    {"round north pole", 70.0, 30.0, 25.0}, {"round south pole", -75.0, 160.0, 22.0},
    {"centre at pole", 90.0, 0.0, 10.0},   {"wide", 0.0, 0.0, 100.0},
};

TEST(CirclePoints, EveryPointLiesAtTheRadiusFromTheCentre) {
  for (const CircleCase& c : kCircles) {
    for (int n : {180, 360}) {
      int errors = 0;
      const CirclePointBuffer points = CirclePoints(c.lat, c.lon, c.radius, n, CircleUnit::kDegrees, errors);
      ASSERT_EQ(points.count, n);
      EXPECT_EQ(errors, 0) << c.name;
      for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The independent check: the great-circle angle back to the centre.
        EXPECT_NEAR(orbit::GreatCircleAngle(points.latitude[i], points.longitude[i], c.lat, c.lon), c.radius, 2e-3)
            << c.name << " point " << k;
        EXPECT_GT(points.longitude[i], -180.0f) << c.name;
        EXPECT_LE(points.longitude[i], 180.0f) << c.name;
      }
    }
  }
}

TEST(CirclePoints, StartsDueNorthAndRunsEastFirst) {
  int errors = 0;
  const CirclePointBuffer p = CirclePoints(10.0, 20.0, 5.0, 360, CircleUnit::kDegrees, errors);
  EXPECT_NEAR(p.latitude[0], 15.0, kFloatTolerance_deg);
  EXPECT_NEAR(p.longitude[0], 20.0, kFloatTolerance_deg);
  EXPECT_GT(p.longitude[90], 20.0f);   // a quarter round: east of the centre
  EXPECT_NEAR(p.latitude[180], 5.0, kFloatTolerance_deg);
  EXPECT_LT(p.longitude[270], 20.0f);  // three quarters: west
}

TEST(CirclePoints, RadiansAgreeWithDegreesAndStayWithinHalfATurn) {
  for (const CircleCase& c : kCircles) {
    int errors = 0;
    const CirclePointBuffer deg = CirclePoints(c.lat, c.lon, c.radius, 360, CircleUnit::kDegrees, errors);
    const CirclePointBuffer rad = CirclePoints(c.lat, c.lon, c.radius, 360, CircleUnit::kRadians, errors);
    EXPECT_EQ(errors, 0);
    for (std::size_t i = 0; i < 360; ++i) {
      EXPECT_GT(rad.longitude[i], -orbit::kPi - 1e-6) << c.name;
      EXPECT_LE(rad.longitude[i], orbit::kPi + 1e-6) << c.name;
      EXPECT_NEAR(rad.latitude[i] * orbit::kRadToDeg, deg.latitude[i], kFloatTolerance_deg) << c.name;
      // The same longitude, allowing for the two ends of the range.
      double diff = rad.longitude[i] * orbit::kRadToDeg - deg.longitude[i];
      diff -= 360.0 * std::round(diff / 360.0);
      EXPECT_NEAR(diff, 0.0, kFloatTolerance_deg) << c.name << " point " << i;
    }
  }
}

TEST(CirclePoints, ACircleAroundAPoleCoversEveryLongitude) {
  for (double centreLat : {70.0, 90.0, -90.0}) {
    int errors = 0;
    const CirclePointBuffer p = CirclePoints(centreLat, 30.0, 25.0, 360, CircleUnit::kDegrees, errors);
    bool seen[36] = {};
    for (std::size_t i = 0; i < 360; ++i)
      seen[static_cast<int>(std::floor((p.longitude[i] + 180.0) / 10.0)) % 36] = true;
    for (int band = 0; band < 36; ++band) EXPECT_TRUE(seen[band]) << centreLat << " band " << band;
  }
}

TEST(CirclePoints, FailedStepsKeepThePreviousValueAndAreCounted) {
  int errors = 0;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const CirclePointBuffer p = CirclePoints(20.0, 10.0, nan, 8, CircleUnit::kDegrees, errors);
  ASSERT_EQ(p.count, 8);
  // Both the arcsine and the arccosine fail at every point.
  EXPECT_EQ(errors, 16);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_TRUE(std::isfinite(p.latitude[i]));
    EXPECT_TRUE(std::isfinite(p.longitude[i]));
  }
}

TEST(CirclePoints, PointCountIsLimitedToTheBuffer) {
  int errors = 0;
  EXPECT_EQ(CirclePoints(0, 0, 10, 0, CircleUnit::kDegrees, errors).count, 0);
  EXPECT_EQ(CirclePoints(0, 0, 10, -5, CircleUnit::kDegrees, errors).count, 0);
  EXPECT_EQ(CirclePoints(0, 0, 10, 5000, CircleUnit::kDegrees, errors).count, kMaxCirclePoints);
}

}  // namespace
}  // namespace kalviro::maps
