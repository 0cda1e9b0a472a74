/*
 * Keeps angles and times of day in their ranges and guards the inverse functions at their limits.
 * The great-circle distance relies on that guard, because rounding can push its cosine just past
 * 1.
 */
#include "orbit/angles.h"

#include <cmath>

namespace kalviro::orbit {

namespace {
// The smallest 1 - s^2 ArcSin divides by: +-1 gives +-pi/2.
constexpr double kArcSinFloor = 9.9999999e-21;

double Wrap(double x, double period, double farLimit) {
  if (!std::isfinite(x)) return 0.0;
  // Far values lose their whole periods in one step instead of many loop turns: 1500 with period
  // 360 becomes 60, and -1500 becomes -60, which the second loop lifts to 300.
  if (std::fabs(x) >= farLimit) x -= period * std::trunc(x / period);
  while (x >= period) x -= period;
  while (x < 0.0) x += period;
  // Adding a period to a tiny negative value can round up to the period itself.
  return x >= period ? 0.0 : x;
}
}  // namespace

double Atan2Positive(double y, double x) {
  if (x > 0.0) {
    const double a = std::atan(y / x);
    return y < 0.0 ? a + kTwoPi : a;
  }
  if (x < 0.0) return std::atan(y / x) + kPi;
  if (y > 0.0) return kHalfPi;
  if (y < 0.0) return kThreeHalfPi;
  return 0.0;
}

double ArcSin(double s) {
  double c = 1.0 - s * s;
  if (c < kArcSinFloor) c = kArcSinFloor;
  return std::atan(s / std::sqrt(c));
}

double ArcCos(double c) { return kHalfPi - ArcSin(c); }

double Norm360(double x) { return Wrap(x, 360.0, 1440.0); }

double Norm86400(double x) { return Wrap(x, 86400.0, 432000.0); }

double GreatCircleAngle(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg) {
  const double p1 = lat1Deg * kDegToRad;
  const double p2 = lat2Deg * kDegToRad;
  const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos((lon1Deg - lon2Deg) * kDegToRad);
  return ArcCos(c) * kRadToDeg;
}

}  // namespace kalviro::orbit
