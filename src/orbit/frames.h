#pragma once
// From the propagator's inertial state to what the displays use: Julian date
// and sidereal time of the instant, the sub-satellite point and the motion
// angles, and for the current observer the topocentric view, the earth-fixed
// state and the range rate.

#include "orbit/earth_shape.h"
#include "orbit/orbit_state.h"

namespace kalviro::orbit {

inline constexpr double kEarthRotation_rad_s = 7.292115e-05;

// UT hours of a Julian date (days start at noon).
double UtHoursOf(double julianDate);
// The program's own Greenwich mean sidereal time series, radians in [0, 2 pi).
double GreenwichSiderealTime(double julianDate, double utHours);
// Its rate (rad/s): 24 sidereal hours of the series' own a day, and its
// century term. Run on at this rate from one value, it stays within 1e-8 rad
// of the series for a day (the series' day boundaries jump by 5e-10 rad).
inline constexpr double kGreenwichSiderealRate = 0.2617993878 / 3600.0 + 628.3319511 / (36525.0 * 86400.0);

// Greenwich mean sidereal time of the precise mode (the 1982 series the 2006
// revision of the model uses), radians in [0, 2 pi), of a UTC Julian date
// taken as UT1.
double PreciseSiderealTime(double julianDate);

// Sub-satellite longitude, degrees east in (-180, 180], of a right ascension
// (radians) under a sidereal time (radians).
double LongitudeOf(double rightAscension_rad, double gmst_rad);

// Fills julianDate .. declination, latitude and longitude from eciPosition and
// eciVelocity, for the instant secondsSinceEpoch after the epoch.
void DeriveSubSatellite(double epochJulianDate, double secondsSinceEpoch, OrbitState& orbit);
// Its first part: julianDate, utHours and gmst only.
void DeriveInstant(double epochJulianDate, double secondsSinceEpoch, OrbitState& orbit);
// altitudeNm, from radiusKm and latitude.
void DeriveAltitude(OrbitState& orbit);
// Everything that depends on the observer (and altitudeNm), after a propagation.
void DeriveObserverView(const ObserverGeometry& observer, OrbitState& orbit);
// Its part for the look angles: the local sidereal time, the observer's
// position, range, topocentric right ascension and declination, elevation and
// azimuth (in the precise mode the earth-fixed state too), from eciPosition and
// the instant's gmst alone.
void DeriveLookAngles(const ObserverGeometry& observer, OrbitState& orbit);
// The same with the sine and cosine of the observer's geocentric latitude
// made once (LookLatitudeOf), for a caller that derives many.
struct LookLatitude {
  double sin = 0.0, cos = 1.0;
};
LookLatitude LookLatitudeOf(const ObserverGeometry& observer);
void DeriveLookAngles(const ObserverGeometry& observer, const LookLatitude& latitude, OrbitState& orbit);

}  // namespace kalviro::orbit
