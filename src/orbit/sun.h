#pragma once
// The sun as the displays need it: a low-precision solar position, the
// satellite's lighting (a full eclipse test and a cheap angular one), the
// observer's darkness and the day/night terminator as 720 points.

#include "orbit/orbit_state.h"
#include "orbit/vector3.h"

namespace kalviro::orbit {

// One current instance, overwritten by each ComputeSun.
struct SunState {
  Vector3 sunVector;               // inertial equatorial frame of date, earth radii
  double sunDistance = 0.0;        // |sunVector|, earth radii
  double subSolarLatitude = 0.0;   // the sun's declination, degrees
  double subSolarLongitude = 0.0;  // degrees east, (-180, 180]
};

// The mean elements the position is built from, at a Julian date.
struct SolarElements {
  double meanLongitude_deg = 0.0;  // L, [0, 360)
  double meanAnomaly_deg = 0.0;    // M, [0, 360)
  double eccentricity = 0.0;
  double obliquity_deg = 0.0;
};
SolarElements SolarElementsAt(double julianDate);

void ComputeSun(double julianDate, SunState& sun);

// Lighting states of the live display.
inline constexpr int kSunlit = 3;        // in sunlight
inline constexpr int kPartlyLit = 2;     // the sun's disc partly below the satellite's horizon
inline constexpr int kJustShadowed = 1;  // the disc less than 0.3 degrees below it
inline constexpr int kInShadow = 0;

// The full eclipse test for a satellite and the sun: 0..3.
int EclipseState(const OrbitState& orbit, const SunState& sun);

// The angular test of slow machines: 3 (sunlit) or 0, for a sub-satellite
// point (geocentric latitude) and orbit radius.
int SimpleLit(const SunState& sun, double subSatLatitude_deg, double subSatLongitude_deg, double radiusKm);

// The event scans' sunlit test: +1 sunlit, -1 in shadow, for the separation
// of the sub-satellite and sub-solar points and a horizon angle (degrees).
// SunEventTerm is the angle added to the horizon angle at that separation.
double SunEventTerm(double separation_deg);
int SunEventState(double separation_deg, double horizon_deg);

// True when the observer (geocentric latitude, longitude) is in darkness.
bool ObserverDark(const SunState& sun, double observerGeocentricLatitude_deg, double observerLongitude_deg);

inline constexpr int kTerminatorPoints = 720;  // 0.5 degrees apart

struct GroundPoint {
  double latitude_deg = 0.0;
  double longitude_deg = 0.0;  // (-180, 180]
};
// The i-th point (0..719) of the great circle 90 degrees from the sub-solar
// point; point 0 lies on the sub-solar meridian, 90 degrees south of it.
GroundPoint TerminatorPoint(const SunState& sun, int i);

}  // namespace kalviro::orbit
