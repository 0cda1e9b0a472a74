#include "orbit/frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "orbit/angles.h"

namespace kalviro::orbit {
namespace {

TEST(Frames, SiderealTimeAtTheSeriesEpoch) {
  EXPECT_DOUBLE_EQ(UtHoursOf(2415020.5), 0.0);
  EXPECT_DOUBLE_EQ(UtHoursOf(2415020.0), 12.0);
  EXPECT_NEAR(UtHoursOf(2451545.25), 18.0, 1e-8);
  EXPECT_NEAR(GreenwichSiderealTime(2415020.5, 0.0), 1.7485373, 1e-7);
}

// The pass search runs the sidereal time on from one value for up to a day
// and trusts it to 1e-8 rad: over every day boundary and from epochs decades
// apart.
TEST(Frames, SiderealTimeRunsOnAtItsRateForADay) {
  for (const double from : {2415020.0, 2451544.73, 2458139.89808844, 2469807.5 - 1e-6}) {
    SCOPED_TRACE(from);
    const double start = GreenwichSiderealTime(from, UtHoursOf(from));
    double worst = 0.0;
    for (double s = 0.0; s <= 86400.0; s += 97.0) {
      const double jd = from + s / 86400.0;
      const double exact = GreenwichSiderealTime(jd, UtHoursOf(jd));
      const double runOn = start + kGreenwichSiderealRate * s;
      worst = std::max(worst, std::fabs(std::remainder(runOn - exact, 2.0 * 3.14159265358979323846)));
    }
    EXPECT_LT(worst, 1e-8);
  }
}

TEST(Frames, LongitudeAtTheDateLine) {
  // Exactly half a turn east of Greenwich is +180, a milliradian more is west.
  EXPECT_DOUBLE_EQ(LongitudeOf(0.5 + kPi, 0.5), 180.0);
  EXPECT_NEAR(LongitudeOf(0.5 + kPi + 0.001, 0.5), -179.9427042, 1e-7);
  EXPECT_NEAR(LongitudeOf(0.5, 0.5 + kTwoPi), 0.0, 1e-12);
  EXPECT_NEAR(LongitudeOf(1.0, 0.0), 57.29577951308238, 1e-9);
  // Just east of the date line the short pi must not give less than -180.
  const double justPast = LongitudeOf(1.7533630319512559, 1.7533630319512559 - 3.1415926535897967);
  EXPECT_GT(justPast, -180.0);
  EXPECT_LE(justPast, 180.0);
}

OrbitState Overhead(double latitude_deg, double longitude_deg, double radiusKm, double jd) {
  // A satellite on the observer's geocentric vertical.
  OrbitState orbit;
  const double gmst = GreenwichSiderealTime(jd, UtHoursOf(jd));
  const double phi = GeocentricLatitude(latitude_deg) * kDegToRad;
  const double alpha = gmst + longitude_deg * kDegToRad;
  orbit.eciPosition = {radiusKm * std::cos(phi) * std::cos(alpha), radiusKm * std::cos(phi) * std::sin(alpha),
                       radiusKm * std::sin(phi)};
  // Moving east-north-east at orbital speed, so the heading is well defined.
  orbit.eciVelocity = {-7.5 * std::sin(alpha), 7.5 * std::cos(alpha), 1.0};
  DeriveSubSatellite(jd, 0.0, orbit);
  return orbit;
}

TEST(Frames, SatelliteOverheadIsAtTheZenith) {
  const double jd = 2458138.8980884398;
  const ObserverGeometry home = ObserverGeometryFor(40.25, -105.5, 1650.0);
  OrbitState orbit = Overhead(40.25, -105.5, 6778.0, jd);
  DeriveObserverView(home, orbit);
  EXPECT_NEAR(orbit.elevation, 90.0, 1e-6);
  EXPECT_NEAR(orbit.rangeKm, 6778.0 - home.radiusKm, 1e-6);
  EXPECT_NEAR(orbit.latitude, home.geocentricLatitude_deg, 1e-9);
  EXPECT_NEAR(orbit.longitude, -105.5, 1e-9);
  EXPECT_NEAR(orbit.altitudeNm, (6778.0 - EarthRadiusAt(orbit.latitude)) * kKmToNauticalMiles, 1e-9);
  EXPECT_NEAR(orbit.localSiderealTime, Norm360((orbit.gmst * kRadToDeg) - 105.5) / 15.0, 1e-9);
  EXPECT_NEAR(orbit.flightPathAngle, std::asin(Dot(orbit.eciPosition, orbit.eciVelocity) /
                                               (Length(orbit.eciPosition) * Length(orbit.eciVelocity))) * kRadToDeg,
              1e-9);
  EXPECT_GT(orbit.headingAngle, 0.0);
  EXPECT_LT(orbit.headingAngle, 90.0);
}

TEST(Frames, NorthPoleObserverHasDefinedAzimuths) {
  const double jd = 2458138.8980884398;
  const ObserverGeometry pole = ObserverGeometryFor(90.0, 0.0, 0.0);
  for (double lon = -180.0; lon < 180.0; lon += 45.0) {
    OrbitState orbit = Overhead(80.0, lon, 7000.0, jd);
    DeriveObserverView(pole, orbit);
    EXPECT_TRUE(std::isfinite(orbit.azimuth));
    EXPECT_GE(orbit.azimuth, 0.0);
    EXPECT_LT(orbit.azimuth, 360.0);
    EXPECT_GT(orbit.elevation, 0.0);
  }
}

TEST(Frames, HeadingAndRightAscensionRanges) {
  const double jd = 2451545.0;
  for (double lon = -180.0; lon <= 180.0; lon += 30.0) {
    for (double lat : {-60.0, 0.0, 60.0}) {
      OrbitState orbit = Overhead(lat, lon, 7000.0, jd);
      EXPECT_GE(orbit.headingAngle, 0.0);
      EXPECT_LT(orbit.headingAngle, 360.0);
      EXPECT_GE(orbit.rightAscension, 0.0);
      EXPECT_LT(orbit.rightAscension, 24.0);
      EXPECT_GT(orbit.longitude, -180.0);
      EXPECT_LE(orbit.longitude, 180.0);
    }
  }
}

TEST(Frames, EarthFixedStateAndRangeRate) {
  const double jd = 2458138.8980884398;
  OrbitState orbit = Overhead(0.0, 0.0, 7000.0, jd);
  const ObserverGeometry equator = ObserverGeometryFor(0.0, 0.0, 0.0);
  DeriveObserverView(equator, orbit);
  // On the Greenwich meridian over the equator: earth-fixed along +x.
  EXPECT_NEAR(orbit.ecefPosition.x, 7000.0, 1e-6);
  EXPECT_NEAR(orbit.ecefPosition.y, 0.0, 1e-6);
  // Inertial 7.5 km/s east minus the earth's turning under it.
  EXPECT_NEAR(orbit.ecefVelocity.y, 7.5 - 7000.0 * kEarthRotation_rad_s, 1e-9);
  EXPECT_NEAR(orbit.ecefRange_km, 7000.0 - 6378.135, 1e-6);
  // Straight overhead and moving sideways: no radial motion, so no range rate
  // but the north component (1 km/s) which is also perpendicular.
  EXPECT_NEAR(orbit.rangeRate_km_s, 0.0, 1e-9);
  // A receding satellite: positive range rate.
  orbit.eciVelocity = {orbit.eciPosition.x / 7000.0, orbit.eciPosition.y / 7000.0, 0.0};
  DeriveObserverView(equator, orbit);
  EXPECT_NEAR(orbit.rangeRate_km_s, 1.0, 1e-9);
}

}  // namespace
}  // namespace kalviro::orbit
