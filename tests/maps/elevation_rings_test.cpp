#include "maps/elevation_rings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kalviro::maps {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kHundredthDegree = 0.01;

// A site on the equator sits one earth radius from the centre; there the
// angle follows from the triangle centre-site-satellite alone: the angle at
// the satellite is asin(cos e / (1 + A)), so gamma = 90 - e - that angle.
double EquatorRing(double a, double e_deg) {
  return 90.0 - e_deg - std::asin(std::cos(e_deg * kRad) / (1.0 + a)) / kRad;
}

TEST(RingRadius, AgreesWithTheTriangleOnTheEquator) {
  for (double altitudeKm : {350.0, 800.0, 20200.0, 35786.0}) {
    const double a = altitudeKm / 6378.135;
    for (int e = 0; e <= 80; e += 10) {
      SCOPED_TRACE(::testing::Message() << altitudeKm << " km, " << e << " deg");
      EXPECT_NEAR(RingRadius(a, 0.0, e), EquatorRing(a, e), kHundredthDegree);
    }
  }
}

TEST(RingRadius, ShrinksWithElevationAndIsZeroOverhead) {
  const double a = 400.0 / 6378.135;
  double previous = 180.0;
  for (int e = 0; e <= 90; e += 10) {
    const double r = RingRadius(a, 40.0, e);
    EXPECT_LT(r, previous) << e;
    previous = r;
  }
  EXPECT_NEAR(RingRadius(a, 40.0, 90.0), 0.0, 0.05);
  // The horizon ring of a 400 km orbit: about 20 degrees.
  EXPECT_NEAR(RingRadius(a, 40.0, 0.0), 19.8, 0.2);
}

TEST(RectangularRingLabelLimit, ByZoomAndAdapter) {
  struct Case {
    int zoom;
    bool vga;
    int limit;
  };
  for (const Case c : {Case{450, false, 70}, Case{900, true, 70}, Case{1125, false, 50}, Case{1125, true, 60},
                       Case{1350, false, 40}, Case{1799, true, 50}, Case{1800, false, 30}, Case{5000, true, 40}}) {
    EXPECT_EQ(RectangularRingLabelLimit(c.zoom, c.vga), c.limit) << c.zoom << " " << c.vga;
  }
}

TEST(GlobeRingPlan, ByRadiusThePreviousAltitudeAndTheCurrentOne) {
  struct Case {
    int radius;
    double previousA, a;
    bool vga;
    GlobeRingPlan plan;
  };
  const Case cases[] = {
      {100, 0.0, 0.06, true, {30, 10, 30, -10}},
      {150, 0.0, 0.06, true, {50, 10, 30, -10}},
      {200, 0.0, 0.06, false, {60, 10, 40, -10}},
      {500, 0.0, 0.06, true, {70, 10, 60, -10}},
      {500, 0.0, 0.06, false, {70, 10, 50, -10}},
      {1000, 0.0, 0.06, true, {70, 20, 75, -10}},
      {2000, 0.0, 0.06, true, {75, 40, 75, -5}},
      // A high orbit seen before: radius 100 counts as 150, 200, 250.
      {100, 1.5, 1.5, true, {50, 10, 30, -10}},
      {100, 2.5, 1.5, true, {60, 10, 40, -10}},
      {100, 3.5, 1.5, false, {70, 10, 50, -10}},
      // Above 2 earth radii every ring is labelled.
      {500, 0.0, 5.6, false, {70, 10, 70, -10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GlobeRingPlanFor(c.radius, c.previousA, c.a, c.vga), c.plan) << c.radius << " " << c.previousA;
  }
}

}  // namespace
}  // namespace kalviro::maps
