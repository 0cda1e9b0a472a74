// Sidereal time, sub-satellite point and observer view against python3-skyfield
// 1.45 (tools/references/make_frames_reference.py; the program's Julian date is
// taken as UT1 there). The remaining differences come from the program's own,
// simpler formulas; each tolerance says which.
#include <gtest/gtest.h>

#include <cmath>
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
  double latitude = 0.0, longitude = 0.0, elevationM = 0.0;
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
          r.latitude >> r.longitude >> r.elevationM >> bar >> r.gmst >> r.subLatitude >> r.subLongitude >> r.azimuth >>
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
    DeriveObserverView(ObserverGeometryFor(r.latitude, r.longitude, r.elevationM), orbit);
    const double dLat = std::fabs(orbit.latitude - r.subLatitude);
    const double dLon = AngleDifferenceDeg(orbit.longitude, r.subLongitude);
    const double dEl = std::fabs(orbit.elevation - r.elevation);
    // Near the zenith the azimuth is ill-defined; weigh it by the horizon distance.
    const double dAz = AngleDifferenceDeg(orbit.azimuth, r.azimuth) * std::cos(r.elevation * kDegToRad);
    const double dRange = std::fabs(orbit.rangeKm - r.rangeKm);
    const double dRate = std::fabs(orbit.rangeRateKmS - r.rangeRate);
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

}  // namespace
}  // namespace kalviro::orbit
