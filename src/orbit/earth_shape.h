#pragma once
// The earth model: radius at a latitude, geodetic to geocentric latitude, and
// the derived geometry of an observer (entered geodetic, converted once).

#include "orbit/vector3.h"

namespace kalviro::orbit {

inline constexpr double kEarthRadius_km = 6378.135;              // WGS-72
inline constexpr double kEarthGm_km3_s2 = 398600.8;              // WGS-72
inline constexpr double kEarthEccentricitySquared = 0.006694317778266723;
inline constexpr double kKmToNauticalMiles = 0.5399568034557235;
inline constexpr double kNauticalMilesToKm = 1.852;
inline constexpr double kKmToFeet = 3280.833436679586;           // 1 ft = 0.3048006 m

// Radius of the earth model at a (geocentric) latitude in degrees, km.
double EarthRadiusAt(double latitude_deg);
// Geocentric latitude of a geodetic one, degrees.
double GeocentricLatitude(double geodeticLatitude_deg);

// WGS-84, for the precise mode.
inline constexpr double kWgs84EquatorialRadius_km = 6378.137;
inline constexpr double kWgs84Flattening = 1.0 / 298.257223563;

// Height above the WGS-84 ellipsoid (km) of an earth-centred point given by
// its distance from the axis and its height above the equator's plane (km).
double GeodeticHeight_km(double axisDistance_km, double z_km);

struct ObserverGeometry {
  double latitude_deg = 0.0;              // geodetic, as entered
  double longitude_deg = 0.0;             // east
  double elevation_m = 0.0;
  double geocentricLatitude_deg = 0.0;
  double radiusKm = kEarthRadius_km;      // of the sphere through the observer
  Vector3 ecefPosition;                  // on the ellipsoid, for range rate
  // The precise mode's observer: on the WGS-84 ellipsoid, with its local
  // east, north and up (the ellipsoid's normal) in the earth-fixed frame.
  Vector3 wgs84Position;
  Vector3 east, north, up;
};
// Recomputed whenever the observer changes.
ObserverGeometry ObserverGeometryFor(double latitude_deg, double longitude_deg, double elevation_m);

}  // namespace kalviro::orbit
