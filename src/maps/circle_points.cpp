#include "maps/circle_points.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "orbit/angles.h"

namespace kalviro::maps {

namespace {

using orbit::kDegToRad;
using orbit::kPi;
using orbit::kRadToDeg;
using orbit::kTwoPi;

// Arguments this close beyond +-1 are rounding in the spherical formulas (the
// northernmost and southernmost points of every circle land exactly on 1), not
// a failed computation; they are taken as +-1.
constexpr double kRoundingSlack = 1.0e-9;
// A centre this close to a pole has no direction to measure longitudes from.
constexpr double kPoleCosine = 1.0e-12;
// Circles kept this far from the poles have bounds.
constexpr double kBoundsPoleDistance_deg = 1.0;
constexpr double kBoundsMargin_deg = 0.01;

// The arcsine or arccosine of an argument, or nothing when it is out of reach.
template <typename Function>
bool Inverse(double argument, Function function, double& result) {
  if (!(std::fabs(argument) <= 1.0 + kRoundingSlack)) return false;  // also catches NaN
  result = function(std::clamp(argument, -1.0, 1.0));
  return true;
}

double IntoDegreeRange(double longitude_deg) {
  double lon = longitude_deg - 360.0 * std::floor(longitude_deg / 360.0);
  if (lon > 180.0) lon -= 360.0;
  return lon;
}

double IntoRadianRange(double longitude_rad) {
  double lon = std::fmod(longitude_rad, kTwoPi);
  if (lon > kPi) lon -= kTwoPi;
  // Only a centre longitude far outside -180..360 can leave the value here.
  if (lon <= -kPi) lon += kTwoPi;
  return lon;
}

// cos(2 pi k / n) for the usual 360 and 180 points, worked out once the same
// way as for any other count.
template <int kCount>
const std::array<double, kCount>& DirectionCosines() {
  static const std::array<double, kCount> table = [] {
    std::array<double, kCount> c{};
    for (int k = 0; k < kCount; ++k) c[static_cast<std::size_t>(k)] = std::cos(kTwoPi * k / kCount);
    return c;
  }();
  return table;
}

double DirectionCosine(int k, int n) {
  if (n == 360) return DirectionCosines<360>()[static_cast<std::size_t>(k)];
  if (n == 180) return DirectionCosines<180>()[static_cast<std::size_t>(k)];
  return std::cos(kTwoPi * k / n);
}

}  // namespace

std::optional<CircleBounds> CircleBoundsOf(double centreLatitude_deg, double radius_deg) {
  if (!std::isfinite(centreLatitude_deg) || !std::isfinite(radius_deg) || radius_deg < 0.0) return std::nullopt;
  if (std::fabs(centreLatitude_deg) + radius_deg > 90.0 - kBoundsPoleDistance_deg) return std::nullopt;
  // The widest point of a circle clear of the poles: sin w = sin r / cos lat.
  const double halfWidth_deg =
      std::asin(std::sin(radius_deg * kDegToRad) / std::cos(centreLatitude_deg * kDegToRad)) * kRadToDeg;
  return CircleBounds{centreLatitude_deg - radius_deg - kBoundsMargin_deg,
                      centreLatitude_deg + radius_deg + kBoundsMargin_deg, halfWidth_deg + kBoundsMargin_deg};
}

CirclePointBuffer CirclePoints(double centreLatitude_deg, double centreLongitude_deg, double radius_deg, int n,
                               CircleUnit unit, int& errorCount) {
  CirclePointBuffer out;
  out.count = std::clamp(n, 0, kMaxCirclePoints);
  if (out.count == 0) return out;
  const double lonC_deg = centreLongitude_deg < 0.0 ? centreLongitude_deg + 360.0 : centreLongitude_deg;
  const double latC = centreLatitude_deg * kDegToRad;
  const double rho = radius_deg * kDegToRad;
  const double sinLatC = std::sin(latC);
  const double cosLatC = std::cos(latC);
  const double sinRho = std::sin(rho);
  const double cosRho = std::cos(rho);
  const bool centreAtPole = std::fabs(cosLatC) < kPoleCosine;

  // The values a failed step keeps.
  double lat = latC;
  double deltaLon = 0.0;
  for (int k = 0; k < out.count; ++k) {
    const double theta = kTwoPi * k / out.count;
    if (!Inverse(DirectionCosine(k, out.count) * cosLatC * sinRho + sinLatC * cosRho,
                 [](double a) { return std::asin(a); }, lat))
      ++errorCount;
    if (centreAtPole) {
      // Every direction from a pole is a meridian: the points go round it at
      // the circle's latitude, one longitude per step, instead of all landing
      // on one meridian through a 0/0 division.
      deltaLon = theta > kPi ? kTwoPi - theta : theta;
    } else if (!Inverse((cosRho - std::sin(lat) * sinLatC) / (std::cos(lat) * cosLatC),
                        [](double a) { return std::acos(a); }, deltaLon)) {
      ++errorCount;
    }
    const std::size_t i = static_cast<std::size_t>(k);
    const double signedDelta = theta > kPi ? -deltaLon : deltaLon;
    if (unit == CircleUnit::kDegrees) {
      float lon = static_cast<float>(IntoDegreeRange(lonC_deg + signedDelta * kRadToDeg));
      // A value a hair above -180 rounds onto it in single precision; the
      // range ends at +180.
      if (lon <= -180.0f) lon = 180.0f;
      out.longitude[i] = lon;
      out.latitude[i] = static_cast<float>(lat * kRadToDeg);
    } else {
      out.longitude[i] = static_cast<float>(IntoRadianRange(lonC_deg * kDegToRad + signedDelta));
      out.latitude[i] = static_cast<float>(lat);
    }
  }
  return out;
}

}  // namespace kalviro::maps
