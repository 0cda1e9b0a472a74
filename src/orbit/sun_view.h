#pragma once
// The sun as the observer sees it, and whether a satellite can then be seen by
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

// The sun's elevation and azimuth for the observer of an orbit state the
// observer view has been derived for (its observerEci), with the same
// spherical vertical the satellite's elevation uses.
SkyAngles SunSkyAngles(const OrbitState& viewed, const SunState& sun);

// Sunlit (the whole disc of the sun above the satellite's horizon) and
// the observer's sun at or below kDarkSkySunElevation_deg.
bool VisibleToEye(const OrbitState& viewed, const SunState& sun);

}  // namespace kalviro::orbit
