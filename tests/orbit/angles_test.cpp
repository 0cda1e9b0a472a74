#include "orbit/angles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "orbit/earth_shape.h"

namespace kalviro::orbit {
namespace {

TEST(Angles, Atan2PositiveCoversEveryQuadrant) {
  struct Case {
    double y, x, angle;
  };
  const Case cases[] = {
      {-1, 0, 4.712388980384685}, {0, 0, 0.0},   {1, 0, kHalfPi},         {-1, 1, kTwoPi - std::atan(1.0)},
      {1, 1, std::atan(1.0)},     {1, -1, kPi - std::atan(1.0)}, {-1, -1, kPi + std::atan(1.0)}, {0, -1, kPi},
      {0, 1, 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Atan2Positive(c.y, c.x), c.angle) << c.y << "," << c.x;
}

TEST(Angles, ArcSinIsGuardedAtPlusMinusOne) {
  // The guard's floor of 1e-20 under the square root leaves atan(1e10): 1e-10
  // rad short of a right angle.
  constexpr double kGuardShortfallRad = 1.1e-10;
  EXPECT_NEAR(ArcSin(1.0), kHalfPi, kGuardShortfallRad);
  EXPECT_NEAR(ArcSin(-1.0), -kHalfPi, kGuardShortfallRad);
  // Rounding can push a sine a hair past 1; still no NaN.
  EXPECT_NEAR(ArcSin(1.0 + 1e-15), kHalfPi, kGuardShortfallRad);
  EXPECT_NEAR(ArcSin(0.5), std::asin(0.5), 1e-15);
  // ArcCos uses the program's pi/2 (1.5707963267944, 5e-13 short).
  EXPECT_NEAR(ArcCos(0.5), std::acos(0.5), 1e-12);
  EXPECT_NEAR(ArcCos(1.0), 0.0, kGuardShortfallRad);
}

TEST(Angles, Normalisation) {
  struct Case {
    double in, out;
  };
  const Case degrees[] = {{-725, 355}, {1500, 60}, {360, 0}, {-0.0, 0}, {359.5, 359.5}, {-1e-300, 0}, {1e12, 280}};
  for (const auto& c : degrees) EXPECT_NEAR(Norm360(c.in), c.out, 1e-6) << c.in;
  const Case seconds[] = {{-1, 86399}, {86400, 0}, {500000, 500000 - 5 * 86400}, {-432001, 86399}};
  for (const auto& c : seconds) EXPECT_NEAR(Norm86400(c.in), c.out, 1e-6) << c.in;
  EXPECT_EQ(Norm360(INFINITY), 0.0);
  EXPECT_EQ(Norm360(NAN), 0.0);
  EXPECT_NEAR(Mod2Pi(-0.5), kTwoPi - 0.5, 1e-15);
  EXPECT_NEAR(Mod2Pi(7.0), 7.0 - kTwoPi, 1e-15);
  // The same as the definition with the library's floor, on both sides of
  // every multiple and far out.
  for (double x : {0.0, -0.0, kTwoPi, -kTwoPi, 3 * kTwoPi - 1e-12, 3 * kTwoPi + 1e-12, -1e-300, 123456.789, -98765.4321,
                   1e16, -1e16, 1e300}) {
    EXPECT_EQ(Mod2Pi(x), x - kTwoPi * std::floor(x / kTwoPi)) << x;
  }
}

TEST(Angles, GreatCircleAngle) {
  EXPECT_NEAR(GreatCircleAngle(0, 0, 0, 90), 90.0, 1e-9);
  EXPECT_NEAR(GreatCircleAngle(90, 0, -90, 0), 180.0, 1e-6);
  EXPECT_NEAR(GreatCircleAngle(40.25, -105.5, 40.25, -105.5), 0.0, 1e-6);
  // 1 degree of longitude at 60 degrees latitude: about half a degree of arc.
  EXPECT_NEAR(GreatCircleAngle(60, 10, 60, 11), 0.4999952, 1e-6);
}

TEST(EarthShape, SeriesValues) {
  EXPECT_NEAR(EarthRadiusAt(0.0), 6378.135, 1e-9);
  EXPECT_NEAR(EarthRadiusAt(90.0), 6356.75, 1e-3);
  EXPECT_NEAR(EarthRadiusAt(-90.0), EarthRadiusAt(90.0), 1e-12);
  EXPECT_NEAR(GeocentricLatitude(45.0), 44.8076, 1e-4);
  EXPECT_NEAR(GeocentricLatitude(0.0), 0.0, 1e-12);
  EXPECT_NEAR(GeocentricLatitude(90.0), 90.0, 1e-9);
}

TEST(EarthShape, ObserverGeometry) {
  const ObserverGeometry g = ObserverGeometryFor(40.25, -105.5, 1650.0);
  EXPECT_NEAR(g.geocentricLatitude_deg, GeocentricLatitude(40.25), 1e-12);
  EXPECT_NEAR(g.radiusKm, EarthRadiusAt(g.geocentricLatitude_deg) + 1.65, 1e-12);
  // The ellipsoid point and the sphere point differ by the radius series'
  // error: it is evaluated at the geocentric latitude (about 70 m here).
  constexpr double kSphereVersusEllipsoidKm = 0.1;
  EXPECT_NEAR(Length(g.ecefPosition), g.radiusKm, kSphereVersusEllipsoidKm);
  EXPECT_NEAR(std::atan2(g.ecefPosition.y, g.ecefPosition.x) * kRadToDeg, -105.5, 1e-9);
  EXPECT_NEAR(std::asin(g.ecefPosition.z / Length(g.ecefPosition)) * kRadToDeg, g.geocentricLatitude_deg, 1e-4);
}

}  // namespace
}  // namespace kalviro::orbit
