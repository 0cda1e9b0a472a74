/*
 * Models the earth as a flattened body, using short cosine and sine series for the radius and the
 * latitude conversion. The observer's geometry combines both series with a separate position on
 * the ellipsoid, all derived from one geodetic input.
 */
#include "orbit/earth_shape.h"

#include <cmath>

#include "orbit/angles.h"

namespace kalviro::orbit {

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
  // The radius series takes geocentric latitude, so the conversion has to come first; the height
  // is already in km here.
  g.radiusKm = EarthRadiusAt(g.geocentricLatitudeDeg) + heightKm;
  const double phi = latitudeDeg * kDegToRad;
  const double lambda = longitudeDeg * kDegToRad;
  const double sinPhi = std::sin(phi);
  // The ellipsoid formulas need the geodetic latitude instead. At latitude 0 the root is 1 and n
  // equals the equatorial radius.
  const double n = kEarthRadiusKm / std::sqrt(1.0 - kEarthEccentricitySquared * sinPhi * sinPhi);
  g.ecefPosition = {(n + heightKm) * std::cos(phi) * std::cos(lambda), (n + heightKm) * std::cos(phi) * std::sin(lambda),
                    (heightKm + n * (1.0 - kEarthEccentricitySquared)) * sinPhi};
  return g;
}

}  // namespace kalviro::orbit
