// Sidereal time, sub-satellite point and observer view against python3-skyfield
// 1.45 (tools/references/make_frames_reference.py; the program's Julian date is
// taken as UT1 there). The remaining differences come from the program's own,
// simpler formulas; each tolerance says which.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "orbit/angles.h"
#include "orbit/earth_shape.h"
#include "orbit/frames.h"

namespace kalviro::orbit {
namespace {

struct ViewRow {
  double jd = 0.0;
  Vector3 position, velocity;
  double latitude = 0.0, longitude = 0.0, elevation_m = 0.0;
  double gmst = 0.0, subLatitude = 0.0, subLongitude = 0.0, azimuth = 0.0, elevation = 0.0, rangeKm = 0.0,
         rangeRate = 0.0;
};

struct Fixture {
  std::vector<std::pair<double, double>> gmst;  // jd, radians
  std::vector<ViewRow> views;
};

Fixture ReadFixture() {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/tests/orbit/fixtures/frames_skyfield.txt");
  Fixture f;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::string kind;
    cells >> kind;
    if (kind == "GMST") {
      double jd = 0.0, gmst = 0.0;
      cells >> jd >> gmst;
      f.gmst.emplace_back(jd, gmst);
    } else if (kind == "VIEW") {
      ViewRow r;
      std::string bar;
      cells >> r.jd >> r.position.x >> r.position.y >> r.position.z >> r.velocity.x >> r.velocity.y >> r.velocity.z >>
          r.latitude >> r.longitude >> r.elevation_m >> bar >> r.gmst >> r.subLatitude >> r.subLongitude >> r.azimuth >>
          r.elevation >> r.rangeKm >> r.rangeRate;
      f.views.push_back(r);
    }
  }
  return f;
}

double AngleDifferenceDeg(double a, double b) { return std::fabs(Norm360(a - b + 180.0) - 180.0); }

// Measured worst cases (1985-2040, three real orbits, four observers) are in
// brackets; each tolerance leaves room above them for the reason given.
// The sidereal-time series (epoch 1900, no nutation) against the modern
// definition: [0.103 s of time].
constexpr double kSiderealSeriesRad = 0.15 * kHoursToRad / 3600.0;
// The longitude follows the sidereal time [0.00038 deg]; the latitude is plain
// geometry [0].
constexpr double kSubSatelliteLongitudeDeg = 0.15 * 15.0 / 3600.0;
constexpr double kSubSatelliteLatitudeDeg = 1e-9;
// Elevation and azimuth are taken about the geocentric vertical, which leans up
// to 0.1924 deg (at 45 deg latitude) from the ellipsoid normal [0.190, 0.178 deg].
constexpr double kGeocentricVerticalDeg = 0.2;
// The observer sits on a sphere through the radius series evaluated at the
// geocentric latitude, some 70 m from its place on the ellipsoid [75 m].
constexpr double kObserverSphereRangeKm = 0.1;
// The range rate is taken on the ellipsoid; the sidereal-time difference turns
// the satellite a few tens of metres in the earth-fixed frame [0.11 m/s].
constexpr double kRangeRateKmS = 1.5e-4;

TEST(FramesReference, SiderealTimeSeries) {
  const Fixture f = ReadFixture();
  ASSERT_EQ(f.gmst.size(), 200u);
  double worst = 0.0;
  for (const auto& [jd, gmst] : f.gmst) {
    const double ours = GreenwichSiderealTime(jd, UtHoursOf(jd));
    const double d = std::fabs(std::remainder(ours - gmst, 2.0 * M_PI));
    worst = std::max(worst, d);
    EXPECT_LT(d, kSiderealSeriesRad) << "JD " << jd;
  }
  RecordProperty("worst_gmst_seconds_of_time", std::to_string(worst / kHoursToRad * 3600.0));
}

TEST(FramesReference, SubSatellitePointAndObserverView) {
  const Fixture f = ReadFixture();
  ASSERT_GT(f.views.size(), 400u);
  double worstLon = 0, worstLat = 0, worstAz = 0, worstEl = 0, worstRange = 0, worstRate = 0;
  for (const auto& r : f.views) {
    OrbitState orbit;
    orbit.eciPosition = r.position;
    orbit.eciVelocity = r.velocity;
    DeriveSubSatellite(r.jd, 0.0, orbit);
    DeriveObserverView(ObserverGeometryFor(r.latitude, r.longitude, r.elevation_m), orbit);
    const double dLat = std::fabs(orbit.latitude - r.subLatitude);
    const double dLon = AngleDifferenceDeg(orbit.longitude, r.subLongitude);
    const double dEl = std::fabs(orbit.elevation - r.elevation);
    // Near the zenith the azimuth is ill-defined; weigh it by the horizon distance.
    const double dAz = AngleDifferenceDeg(orbit.azimuth, r.azimuth) * std::cos(r.elevation * kDegToRad);
    const double dRange = std::fabs(orbit.rangeKm - r.rangeKm);
    const double dRate = std::fabs(orbit.rangeRate_km_s - r.rangeRate);
    EXPECT_LT(dLat, kSubSatelliteLatitudeDeg);
    EXPECT_LT(dLon, kSubSatelliteLongitudeDeg);
    EXPECT_LT(dEl, kGeocentricVerticalDeg) << r.jd << " at " << r.latitude;
    EXPECT_LT(dAz, kGeocentricVerticalDeg) << r.jd << " at " << r.latitude;
    EXPECT_LT(dRange, kObserverSphereRangeKm);
    EXPECT_LT(dRate, kRangeRateKmS);
    worstLat = std::max(worstLat, dLat);
    worstLon = std::max(worstLon, dLon);
    worstEl = std::max(worstEl, dEl);
    worstAz = std::max(worstAz, dAz);
    worstRange = std::max(worstRange, dRange);
    worstRate = std::max(worstRate, dRate);
  }
  RecordProperty("worst_latitude_deg", std::to_string(worstLat));
  RecordProperty("worst_longitude_deg", std::to_string(worstLon));
  RecordProperty("worst_elevation_deg", std::to_string(worstEl));
  RecordProperty("worst_azimuth_deg", std::to_string(worstAz));
  RecordProperty("worst_range_km", std::to_string(worstRange));
  RecordProperty("worst_range_rate_km_s", std::to_string(worstRate));
}


// The precise mode against the same references. Its sidereal time is the
// 1982 series of the model's TEME frame, which drifts from skyfield's modern
// definition by milliseconds over decades [4.6e-7 rad]; skyfield turns TEME
// into the earth-fixed frame with that same series, so the observer's view on
// the WGS-84 ellipsoid agrees to rounding [1.8e-9 deg, 8e-8 km, 1.2e-10 km/s].
std::string Scientific(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

constexpr double kPreciseSiderealRad = 1e-6;
constexpr double kPreciseAngleDeg = 1e-6;  // elevation and weighted azimuth
constexpr double kPreciseRangeKm = 1e-6;
constexpr double kPreciseRangeRateKmS = 1e-8;

TEST(FramesReference, PreciseModeSiderealTimeAndObserverView) {
  const Fixture f = ReadFixture();
  double worstGmst = 0.0;
  for (const auto& [jd, gmst] : f.gmst) {
    const double d = std::fabs(std::remainder(PreciseSiderealTime(jd) - gmst, 2.0 * M_PI));
    worstGmst = std::max(worstGmst, d);
    EXPECT_LT(d, kPreciseSiderealRad) << "JD " << jd;
  }
  double worstAngle = 0, worstRange = 0, worstRate = 0;
  for (const auto& r : f.views) {
    OrbitState orbit;
    orbit.precise = true;
    orbit.eciPosition = r.position;
    orbit.eciVelocity = r.velocity;
    DeriveSubSatellite(r.jd, 0.0, orbit);
    DeriveObserverView(ObserverGeometryFor(r.latitude, r.longitude, r.elevation_m), orbit);
    const double dEl = std::fabs(orbit.elevation - r.elevation);
    const double dAz = AngleDifferenceDeg(orbit.azimuth, r.azimuth) * std::cos(r.elevation * kDegToRad);
    EXPECT_LT(dEl, kPreciseAngleDeg) << r.jd << " at " << r.latitude;
    EXPECT_LT(dAz, kPreciseAngleDeg) << r.jd << " at " << r.latitude;
    EXPECT_LT(std::fabs(orbit.rangeKm - r.rangeKm), kPreciseRangeKm);
    EXPECT_LT(std::fabs(orbit.rangeRate_km_s - r.rangeRate), kPreciseRangeRateKmS);
    worstAngle = std::max({worstAngle, dEl, dAz});
    worstRange = std::max(worstRange, std::fabs(orbit.rangeKm - r.rangeKm));
    worstRate = std::max(worstRate, std::fabs(orbit.rangeRate_km_s - r.rangeRate));
  }
  RecordProperty("precise_worst_gmst_rad", Scientific(worstGmst));
  RecordProperty("precise_worst_angle_deg", Scientific(worstAngle));
  RecordProperty("precise_worst_range_km", Scientific(worstRange));
  RecordProperty("precise_worst_range_rate_km_s", Scientific(worstRate));
}

// Heights above the WGS-84 ellipsoid of earth-fixed points, from skyfield:
//   wgs84.height_of(ITRSPosition(Distance(km=[x, y, z])).at(t)).km
// (python3-skyfield 1.45); the point on the axis, where skyfield's formula
// divides by zero, from the polar radius a (1 - f) instead.
TEST(FramesReference, GeodeticHeightOnTheWgs84Ellipsoid) {
  struct Case {
    double x, y, z, height_km;
  };
  const Case cases[] = {
      {6378.537, 0.000, 0.000, 0.400000000},
      {0.000, 0.000, 6356.952, 0.199685755},
      {4000.000, 3000.000, 4500.000, 358.269715949},
      {-1500.000, -6000.000, -2500.000, 295.710757585},
      {20000.000, -30000.000, 15000.000, 32676.264926994},
      {42164.000, 0.000, 0.000, 35785.863000000},
      {5000.000, 0.000, -4800.000, 563.232459150},
      {1.000, 0.500, 6800.000, 443.247777092},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GeodeticHeight_km(std::hypot(c.x, c.y), c.z), c.height_km, 1e-6) << c.x << "," << c.y << "," << c.z;
  }
}

}  // namespace
}  // namespace kalviro::orbit
