/*
 * Projects the line from observer to target onto up, east and north axes built from the observer's
 * inertial position, and reuses this for the sun to judge darkness.
 */
#include "orbit/sky_angles.h"

#include <cmath>

#include "orbit/angles.h"
#include "orbit/earth_shape.h"

namespace kalviro::orbit {

SkyAngles SkyAnglesOf(const OrbitState& viewed, const Vector3& target_km) {
  const Vector3& o = viewed.observerEci;
  const double r = Length(o);
  if (r <= 0.0) return {};
  const Vector3 up{o.x / r, o.y / r, o.z / r};
  // The local horizon: east along the equator's direction of rotation, north
  // completing it.
  const double horizontal = std::hypot(up.x, up.y);
  // On the earth's axis there is no horizontal part to divide by, so +Y serves as east; with up =
  // +Z, north is then -X.
  const Vector3 east = horizontal > 0.0 ? Vector3{-up.y / horizontal, up.x / horizontal, 0.0} : Vector3{0.0, 1.0, 0.0};
  const Vector3 north = Cross(up, east);
  const Vector3 d = target_km - o;
  const double range = Length(d);
  if (range <= 0.0) return {};
  SkyAngles a;
  a.elevation_deg = ArcSin(Dot(d, up) / range) * kRadToDeg;
  a.azimuth_deg = Atan2Positive(Dot(d, east), Dot(d, north)) * kRadToDeg;
  return a;
}

SkyAngles SunSkyAngles(const OrbitState& viewed, const SunState& sun) {
  // sunVector is in earth radii, while the target must be in km.
  return SkyAnglesOf(viewed, {sun.sunVector.x * kEarthRadius_km, sun.sunVector.y * kEarthRadius_km,
                              sun.sunVector.z * kEarthRadius_km});
}

bool VisibleToEye(const OrbitState& viewed, const SunState& sun) {
  // A partly lit satellite does not count as visible.
  return EclipseState(viewed, sun) == kSunlit && SunSkyAngles(viewed, sun).elevation_deg <= kDarkSkySunElevation_deg;
}

}  // namespace kalviro::orbit
