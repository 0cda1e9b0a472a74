/*
 * Turns an observer's geodetic latitude, longitude and elevation into positions on two earth
 * models, and a point's earth-centred position back into a height. ObserverGeometryFor fills one
 * structure with both: the WGS-72 radius by way of the two series functions, and the WGS-84
 * position with its local axes. The functions keep no state, so they can be called in any order.
 */
#include "orbit/earth_shape.h"

#include <cmath>
#include <numbers>

#include "orbit/angles.h"

namespace kalviro::orbit {

namespace {
constexpr double kWgs84EccentricitySquared = kWgs84Flattening * (2.0 - kWgs84Flattening);
}  // namespace

// The even multiples of the latitude make north and south alike. The factors sum to 1 at the
// equator, giving 6378.135 km, and to 0.996647108 at a pole, about 6356.75 km.
double EarthRadiusAt(double latitude_deg) {
  const double p = latitude_deg * kDegToRad;
  return kEarthRadius_km *
         (0.998327073 + 0.001676438 * std::cos(2.0 * p) - 0.000003519 * std::cos(4.0 * p) +
          0.000000008 * std::cos(6.0 * p));
}

// The correction is in degrees although the sines take radians. It vanishes at the equator and the
// poles; 45 becomes about 44.80757.
double GeocentricLatitude(double geodeticLatitude_deg) {
  const double p = geodeticLatitude_deg * kDegToRad;
  return geodeticLatitude_deg - 0.192428611 * std::sin(2.0 * p) + 0.000323138889 * std::sin(4.0 * p) -
         0.000000722 * std::sin(6.0 * p);
}

ObserverGeometry ObserverGeometryFor(double latitude_deg, double longitude_deg, double elevation_m) {
  ObserverGeometry g;
  g.latitude_deg = latitude_deg;
  g.longitude_deg = longitude_deg;
  g.elevation_m = elevation_m;
  g.geocentricLatitude_deg = GeocentricLatitude(latitude_deg);
  const double height_km = elevation_m / 1000.0;
  // EarthRadiusAt takes the geocentric latitude, so that must be set first.
  g.radiusKm = EarthRadiusAt(g.geocentricLatitude_deg) + height_km;
  const double phi = latitude_deg * kDegToRad;
  const double lambda = longitude_deg * kDegToRad;
  const double sinPhi = std::sin(phi);
  // Distance along the ellipsoid's normal from the surface to the axis; z needs it shortened by
  // the squared eccentricity.
  const double n = kEarthRadius_km / std::sqrt(1.0 - kEarthEccentricitySquared * sinPhi * sinPhi);
  g.ecefPosition = {(n + height_km) * std::cos(phi) * std::cos(lambda), (n + height_km) * std::cos(phi) * std::sin(lambda),
                    (height_km + n * (1.0 - kEarthEccentricitySquared)) * sinPhi};

  // The precise mode's observer, with the true values of pi and the degree.
  const double lat = latitude_deg * std::numbers::pi / 180.0;
  const double lon = longitude_deg * std::numbers::pi / 180.0;
  const double sinLat = std::sin(lat), cosLat = std::cos(lat);
  const double sinLon = std::sin(lon), cosLon = std::cos(lon);
  const double n84 = kWgs84EquatorialRadius_km / std::sqrt(1.0 - kWgs84EccentricitySquared * sinLat * sinLat);
  g.wgs84Position = {(n84 + height_km) * cosLat * cosLon, (n84 + height_km) * cosLat * sinLon,
                     (n84 * (1.0 - kWgs84EccentricitySquared) + height_km) * sinLat};
  // Unit vectors: at latitude 0, longitude 0 they are +y, +z and +x.
  g.east = {-sinLon, cosLon, 0.0};
  g.north = {-sinLat * cosLon, -sinLat * sinLon, cosLat};
  g.up = {cosLat * cosLon, cosLat * sinLon, sinLat};
  return g;
}

double GeodeticHeight_km(double axisDistance_km, double z_km) {
  // Fixed-point iteration on the latitude; from the geocentric start a few
  // passes reach well below a millimetre at any height above the surface.
  constexpr int kPasses = 6;
  double lat = std::atan2(z_km, axisDistance_km);
  double n = kWgs84EquatorialRadius_km;
  for (int pass = 0; pass < kPasses; ++pass) {
    const double sinLat = std::sin(lat);
    n = kWgs84EquatorialRadius_km / std::sqrt(1.0 - kWgs84EccentricitySquared * sinLat * sinLat);
    // Uses the previous pass's latitude on the right-hand side; a non-negative axis distance keeps
    // the result within 90 degrees of the equator.
    lat = std::atan2(z_km + n * kWgs84EccentricitySquared * sinLat, axisDistance_km);
  }
  const double sinLat = std::sin(lat), cosLat = std::cos(lat);
  // Of the two forms, the one that does not divide by a vanishing cosine.
  return std::fabs(cosLat) > 0.5 ? axisDistance_km / cosLat - n
                                 : z_km / sinLat - n * (1.0 - kWgs84EccentricitySquared);
}

}  // namespace kalviro::orbit
