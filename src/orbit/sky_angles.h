#pragma once
// Directions in the observer's sky (elevation and azimuth of any inertial
// position, the sun's among them), and whether a satellite can be seen by
// eye: sunlit while the observer's sky is dark enough (the sun at least 6
// degrees below the horizon, civil twilight over).

#include "orbit/orbit_state.h"
#include "orbit/sun.h"

namespace kalviro::orbit {

inline constexpr double kDarkSkySunElevation_deg = -6.0;

struct SkyAngles {
  double elevation_deg = 0.0;
  double azimuth_deg = 0.0;  // from north through east, [0, 360)
};

// The elevation and azimuth of an inertial position (km) for the observer of
// an orbit state the observer view has been derived for (its observerEci, at
// that state's instant), with the spherical vertical the satellite's own
// elevation uses.
SkyAngles SkyAnglesOf(const OrbitState& viewed, const Vector3& target_km);

// The sun's elevation and azimuth for the observer of an orbit state the
// observer view has been derived for (its observerEci), with the same
// spherical vertical the satellite's elevation uses.
SkyAngles SunSkyAngles(const OrbitState& viewed, const SunState& sun);

// Sunlit (the whole disc of the sun above the satellite's horizon) and
// the observer's sun at or below kDarkSkySunElevation_deg.
bool VisibleToEye(const OrbitState& viewed, const SunState& sun);

}  // namespace kalviro::orbit
