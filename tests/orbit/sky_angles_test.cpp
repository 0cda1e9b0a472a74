// Directions in the observer's sky: any inertial position's elevation and
// azimuth as the satellite's own (the observer view's formulas) give them,
// and the sun's, on which the eye's visibility turns.

#include "orbit/sky_angles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "orbit/frames.h"
#include "orbit/sgp4.h"
#include "orbit/sun.h"
#include "output/test_sets.h"

namespace kalviro::orbit {
namespace {

constexpr double kNanodegree = 1e-9;

TEST(SkyAngles, ASatellitesPositionGivesItsOwnLookAngles) {
  const elements::ElementSet set = output::testing::BundledSet("ISS (ZARYA)");
  const ObserverGeometry home = ObserverGeometryFor(40.25, -105.5, 1650.0);
  PropagatorState propagator;
  for (double t = 0.0; t < 86400.0; t += 977.0) {
    OrbitState o;
    ASSERT_EQ(Propagate(set, propagator, t, o), PropagateResult::ok);
    DeriveObserverView(home, o);
    const SkyAngles a = SkyAnglesOf(o, o.eciPosition);
    EXPECT_NEAR(a.elevation_deg, o.elevation, kNanodegree) << t;
    // Azimuth is undefined only at the zenith; the ISS never passes exactly over it here.
    EXPECT_NEAR(a.azimuth_deg, o.azimuth, 1e-7) << t;
  }
}

// The sun from the default home against PyEphem 4.1.4 (Debian's
// python3-ephem; observer 40.25 N 105.5 W 1650 m, no refraction):
//   /usr/bin/python3 -c "import ephem; o=ephem.Observer(); o.lat='40.25'; o.lon='-105.5';
//     o.elevation=1650; o.pressure=0; o.date=ephem.Date(JD-2415020.0); s=ephem.Sun(o);
//     print(float(s.alt)*57.2957795, float(s.az)*57.2957795)"
// near noon and midnight of the winter solstice, and at dusk a month later.
TEST(SkyAngles, TheSunAgainstPyEphem) {
  const elements::ElementSet set = output::testing::BundledSet("ISS (ZARYA)");
  const ObserverGeometry home = ObserverGeometryFor(40.25, -105.5, 1650.0);
  PropagatorState propagator;
  struct Case {
    double julianDate;
    double elevation_deg, azimuth_deg;
  };
  const Case cases[] = {
      {2458109.2931, 26.3118, 180.4431}, {2458109.7931, -73.1812, 1.1753}, {2458139.6, -26.0084, 265.1791}};
  // The program's elevations stand on the geocentric vertical (0.19 degrees
  // from the geodetic one here) and its sun is a short series.
  constexpr double kVerticalAndSeries_deg = 0.3;
  for (const Case& c : cases) {
    OrbitState o;
    ASSERT_EQ(Propagate(set, propagator, (c.julianDate - set.epochJulianDate) * 86400.0, o), PropagateResult::ok);
    DeriveObserverView(home, o);
    SunState sun;
    ComputeSun(o.julianDate, sun);
    const SkyAngles a = SunSkyAngles(o, sun);
    EXPECT_NEAR(a.elevation_deg, c.elevation_deg, kVerticalAndSeries_deg) << c.julianDate;
    const double off = std::fmod(a.azimuth_deg - c.azimuth_deg + 540.0, 360.0) - 180.0;
    EXPECT_NEAR(off, 0.0, kVerticalAndSeries_deg) << c.julianDate << " " << a.azimuth_deg;
  }
}

}  // namespace
}  // namespace kalviro::orbit
