#pragma once
// Everything derived from one propagation: one current instance, overwritten by
// every Propagate (inertial and sub-satellite part) and every DeriveObserverView
// (observer part).

#include "orbit/vector3.h"

namespace kalviro::orbit {

struct OrbitState {
  // The precise mode (from the propagator): sidereal time of the 2006
  // revision, geodetic height, observer on the WGS-84 ellipsoid.
  bool precise = false;
  double julianDate = 0.0;        // UTC Julian date of the instant
  double utHours = 0.0;           // 0 <= h < 24
  double gmst = 0.0;              // Greenwich mean sidereal time, rad, [0, 2 pi)
  Vector3 eciPosition;            // km, true equator, mean equinox
  Vector3 eciVelocity;            // km/s
  double radiusKm = 0.0;
  double speedKmS = 0.0;
  double radialVelocity = 0.0;    // km/s
  double flightPathAngle = 0.0;   // degrees above the local horizontal
  double headingAngle = 0.0;      // degrees from north through east, [0, 360)
  double rightAscension = 0.0;    // geocentric, hours, [0, 24)
  double declination = 0.0;       // geocentric, degrees
  double latitude = 0.0;          // sub-satellite, geocentric, degrees (= declination)
  double longitude = 0.0;         // sub-satellite, degrees east, (-180, 180]
  double altitudeNm = 0.0;        // nautical miles above the earth model (precise: geodetic, WGS-84)
  Vector3 ecefPosition;           // km
  Vector3 ecefVelocity;           // km/s
  double localSiderealTime = 0.0; // hours, [0, 24), current observer
  Vector3 observerEci;            // km
  double rangeKm = 0.0;           // observer to satellite
  double topoRightAscension = 0.0;  // hours
  double topoDeclination = 0.0;     // degrees
  double azimuth = 0.0;           // degrees from north through east, [0, 360)
  double elevation = 0.0;         // degrees
  double ecefRange_km = 0.0;       // to the observer on the ellipsoid
  double rangeRate_km_s = 0.0;      // along the earth-fixed line of sight, positive receding
};

}  // namespace kalviro::orbit
