#pragma once
// How long a satellite that is out of view must stay so, from where it is
// now: the pass search jumps that far at once instead of stepping there.
//
// In view means o . s > H / r (o the observer's direction, s the
// satellite's, r its radius, H the horizon's distance from the centre), so
// the angle between o and s must be below reach = arccos(H / r_max), r_max
// the highest radius the orbit reaches. s lies in the orbit's plane, normal
// n. Two bounds follow, each a lower bound on the time until the satellite
// can be in view:
// - the band: o . s <= sqrt(1 - (o . n)^2), so while |o . n| >= sin(reach)
//   nothing is in view whatever the satellite's place in the orbit; o . n
//   changes no faster than o turns with the earth and n under the earth's
//   flattening. Away from the plane this skips whole orbits.
// - the phase: within the band, the satellite's angle psi from the
//   observer's projection on the plane must lie within reach of 0. The
//   satellite always moves forward in its orbit, faster than the projection
//   can turn, so from psi out of that window it must first cover the
//   forward gap to -reach, at no more than the two rates together. Just
//   after a pass this skips most of an orbit.

#include "orbit/vector3.h"

namespace kalviro::output {

// The mean orbit's angular rate (rad/s) and semi-major axis (km) from its
// mean motion, kept finite for a mean motion of nothing (at least 1e-3
// revolutions a day): what both the pass search's and the out-of-view
// bounds start from.
struct MeanOrbitSize {
  double rate_rad_s = 0.0;
  double semiMajorAxis_km = 0.0;
};
MeanOrbitSize MeanOrbitSizeOf(double meanMotion_rev_day);

class OutOfViewBound {
 public:
  OutOfViewBound() = default;
  // From the mean elements, the horizon's distance from the centre and
  // the rate at which the observer's direction turns (rad/s).
  OutOfViewBound(double meanMotion_rev_day, double eccentricity, double inclination_deg, double horizon_km,
                 double observerTurn_rad_s);

  // Seconds from a time at which the satellite (position r, velocity v,
  // radius |r|, direction turning at most at satelliteTurn) is out of view
  // seen from the observer's direction o, during which it stays out of view;
  // 0 when the bounds promise nothing. Never more than a couple of hours, so
  // that drag and the periodic terms cannot move the orbit outside the
  // margins meanwhile.
  double Seconds(const orbit::Vector3& o, const orbit::Vector3& r, const orbit::Vector3& v, double radius_km,
                 double satelliteTurn_rad_s) const;

 private:
  double highest_km_ = 0.0;      // above any radius the model reaches over a skip
  double reach_ = 0.0;           // the widest horizon angle (rad)
  double cosReach_ = 1.0;
  double sinReach_ = 1.0;
  double observerTurn_ = 0.0;    // rad/s
  double planeTurn_ = 0.0;       // above the turn rate of the orbit's plane (rad/s)
};

}  // namespace kalviro::output
