#pragma once
// Rings of equal elevation around a site: the angle from the site to the
// points under the satellite from which it stands a given height above the
// site's horizon, and which rings a view draws and labels.

namespace kalviro::maps {

// Orbit radius in km as a height above the earth in earth radii.
double RelativeAltitude(double orbitRadius_km);

// The earth-central angle (degrees) from a site at geocentric latitude
// siteLatitude_deg to the sub-satellite points from which a satellite of
// relative altitude A is elevation_deg above the site's horizon. The site's
// distance from the centre comes from the earth's flattening at its latitude.
double RingRadius(double relativeAltitude, double siteGeocentricLatitude_deg, double elevation_deg);

// Rectangular location and tracking maps: rings are drawn for 70, 60 .. 10
// degrees; those at or below this elevation carry a label.
int RectangularRingLabelLimit(int zoomHalfHeight, bool vga);

// The globe's rings: elevations from start down to end in steps of step
// (negative), labelled at or below labelLimit.
struct GlobeRingPlan {
  int start = 70;
  int end = 10;
  int labelLimit = 50;
  int step = -10;
  bool operator==(const GlobeRingPlan&) const = default;
};
// previousRelativeAltitude: the one saved at the last ring drawing (0 before
// the first), which widens the rings of a high orbit on a small globe.
GlobeRingPlan GlobeRingPlanFor(int globeRadius, double previousRelativeAltitude, double relativeAltitude, bool vga);

}  // namespace kalviro::maps
