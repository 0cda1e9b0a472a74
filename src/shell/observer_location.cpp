/*
 * Derives the geocentric latitude first, since the earth's radius is taken at it, then adds the
 * elevation scaled to kilometres.
 */
#include "shell/observer_location.h"

#include "orbit/earth_shape.h"

namespace kalviro::shell {

void DeriveLocation(common::ObserverLocation& location) {
  location.geocentricLatitude = orbit::GeocentricLatitude(location.latitude);
  location.radiusKm = orbit::EarthRadiusAt(location.geocentricLatitude) + location.elevation / 1000.0;
}

}  // namespace kalviro::shell
