#include "shell/observer_location.h"

#include <cmath>

namespace kalviro::shell {

namespace {
// Series of the earth's shape the whole program uses (WGS-72 radius).
double GeocentricLatitudeOf(double latitude_deg) {
  const double p = latitude_deg * M_PI / 180.0;
  return latitude_deg - 0.192428611 * std::sin(2 * p) + 0.000323138889 * std::sin(4 * p) - 0.000000722 * std::sin(6 * p);
}
double EarthRadiusAtLatitude(double latitude_deg) {
  const double p = latitude_deg * M_PI / 180.0;
  return 6378.135 * (0.998327073 + 0.001676438 * std::cos(2 * p) - 0.000003519 * std::cos(4 * p) +
                     0.000000008 * std::cos(6 * p));
}
}  // namespace

void DeriveLocation(ObserverLocation& location) {
  location.geocentricLatitude = GeocentricLatitudeOf(location.latitude);
  location.radiusKm = EarthRadiusAtLatitude(location.geocentricLatitude) + location.elevation / 1000.0;
}

}  // namespace kalviro::shell
