#include "maps/elevation_rings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "orbit/earth_shape.h"

namespace kalviro::maps {

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr int kRingTop_deg = 70;

}  // namespace

double RelativeAltitude(double orbitRadius_km) { return (orbitRadius_km - orbit::kEarthRadius_km) / orbit::kEarthRadius_km; }

double RingRadius(double a, double siteLatitude_deg, double elevation_deg) {
  const double phi = siteLatitude_deg * kRadPerDeg;
  // The site's distance from the centre in earth radii (flattening series).
  const double rho = 0.998327073 + 0.001676438 * std::cos(2.0 * phi) - 3.519e-06 * std::cos(4.0 * phi) +
                     8e-09 * std::cos(6.0 * phi);
  const double m = rho * std::sin(elevation_deg * kRadPerDeg);
  // Slant range from the site to the satellite at rho + A from the centre,
  // earth radii: the root of d^2 + 2 m d - A (2 rho + A) = 0.
  const double d = std::sqrt(m * m + a * (2.0 * rho + a)) - m;
  const double cosGamma = 1.0 - (d * d - a * a) / (2.0 * rho * (a + rho));
  return std::acos(std::clamp(cosGamma, -1.0, 1.0)) / kRadPerDeg;
}

int RectangularRingLabelLimit(int zoomHalfHeight, bool vga) {
  if (zoomHalfHeight <= 900) return kRingTop_deg;
  const int wider = vga ? 10 : 0;
  if (zoomHalfHeight < 1350) return 50 + wider;
  if (zoomHalfHeight < 1800) return 40 + wider;
  return 30 + wider;
}

GlobeRingPlan GlobeRingPlanFor(int globeRadius, double previousA, double a, bool vga) {
  int c = globeRadius;
  if (previousA > 3.0) {
    c += 150;
  } else if (previousA > 2.0) {
    c += 100;
  } else if (previousA > 1.0) {
    c += 50;
  }
  GlobeRingPlan plan;
  if (c == 100) {
    plan = {30, 10, 30, -10};
  } else if (c == 150) {
    plan = {50, 10, 30, -10};
  } else if (c == 200) {
    plan = {60, 10, 40, -10};
  } else if (c < 1000) {
    plan = {70, 10, vga ? 60 : 50, -10};
  } else if (c < 2000) {
    plan = {70, 20, 75, -10};
  } else {
    plan = {75, 40, 75, -5};
  }
  if (a > 2.0) plan.labelLimit = plan.start;
  return plan;
}

}  // namespace kalviro::maps
