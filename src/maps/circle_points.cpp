#include "maps/circle_points.h"

#include <algorithm>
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

}  // namespace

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
    if (!Inverse(std::cos(theta) * cosLatC * sinRho + sinLatC * cosRho,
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
