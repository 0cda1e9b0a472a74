#include "orbit/earth_shape.h"

#include <cmath>
#include <numbers>

#include "orbit/angles.h"

namespace kalviro::orbit {

namespace {
constexpr double kWgs84EccentricitySquared = kWgs84Flattening * (2.0 - kWgs84Flattening);
}  // namespace

double EarthRadiusAt(double latitudeDeg) {
  const double p = latitudeDeg * kDegToRad;
  return kEarthRadiusKm *
         (0.998327073 + 0.001676438 * std::cos(2.0 * p) - 0.000003519 * std::cos(4.0 * p) +
          0.000000008 * std::cos(6.0 * p));
}

double GeocentricLatitude(double geodeticLatitudeDeg) {
  const double p = geodeticLatitudeDeg * kDegToRad;
  return geodeticLatitudeDeg - 0.192428611 * std::sin(2.0 * p) + 0.000323138889 * std::sin(4.0 * p) -
         0.000000722 * std::sin(6.0 * p);
}

ObserverGeometry ObserverGeometryFor(double latitudeDeg, double longitudeDeg, double elevationM) {
  ObserverGeometry g;
  g.latitudeDeg = latitudeDeg;
  g.longitudeDeg = longitudeDeg;
  g.elevationM = elevationM;
  g.geocentricLatitudeDeg = GeocentricLatitude(latitudeDeg);
  const double heightKm = elevationM / 1000.0;
  g.radiusKm = EarthRadiusAt(g.geocentricLatitudeDeg) + heightKm;
  const double phi = latitudeDeg * kDegToRad;
  const double lambda = longitudeDeg * kDegToRad;
  const double sinPhi = std::sin(phi);
  const double n = kEarthRadiusKm / std::sqrt(1.0 - kEarthEccentricitySquared * sinPhi * sinPhi);
  g.ecefPosition = {(n + heightKm) * std::cos(phi) * std::cos(lambda), (n + heightKm) * std::cos(phi) * std::sin(lambda),
                    (heightKm + n * (1.0 - kEarthEccentricitySquared)) * sinPhi};

  // The precise mode's observer, with the true values of pi and the degree.
  const double lat = latitudeDeg * std::numbers::pi / 180.0;
  const double lon = longitudeDeg * std::numbers::pi / 180.0;
  const double sinLat = std::sin(lat), cosLat = std::cos(lat);
  const double sinLon = std::sin(lon), cosLon = std::cos(lon);
  const double n84 = kWgs84EquatorialRadiusKm / std::sqrt(1.0 - kWgs84EccentricitySquared * sinLat * sinLat);
  g.wgs84Position = {(n84 + heightKm) * cosLat * cosLon, (n84 + heightKm) * cosLat * sinLon,
                     (n84 * (1.0 - kWgs84EccentricitySquared) + heightKm) * sinLat};
  g.east = {-sinLon, cosLon, 0.0};
  g.north = {-sinLat * cosLon, -sinLat * sinLon, cosLat};
  g.up = {cosLat * cosLon, cosLat * sinLon, sinLat};
  return g;
}

double GeodeticHeightKm(double axisDistanceKm, double zKm) {
  // Fixed-point iteration on the latitude; from the geocentric start a few
  // passes reach well below a millimetre at any height above the surface.
  constexpr int kPasses = 6;
  double lat = std::atan2(zKm, axisDistanceKm);
  double n = kWgs84EquatorialRadiusKm;
  for (int pass = 0; pass < kPasses; ++pass) {
    const double sinLat = std::sin(lat);
    n = kWgs84EquatorialRadiusKm / std::sqrt(1.0 - kWgs84EccentricitySquared * sinLat * sinLat);
    lat = std::atan2(zKm + n * kWgs84EccentricitySquared * sinLat, axisDistanceKm);
  }
  const double sinLat = std::sin(lat), cosLat = std::cos(lat);
  // Of the two forms, the one that does not divide by a vanishing cosine.
  return std::fabs(cosLat) > 0.5 ? axisDistanceKm / cosLat - n
                                 : zKm / sinLat - n * (1.0 - kWgs84EccentricitySquared);
}

}  // namespace kalviro::orbit
