#include "orbit/decay_watch.h"

#include <algorithm>
#include <cmath>

#include "orbit/earth_shape.h"
#include "orbit/script_arguments.h"
#include "orbit/vector3.h"

namespace kalviro::orbit {

namespace {

constexpr double kMinutesPerSecond = 1.0 / 60.0;
constexpr double kSurfaceGravity = kEarthGm_km3_s2 / (kEarthRadius_km * kEarthRadius_km);
// The radius of a two-body orbit bends at most GM e / r^2; the earth's
// flattening swings the osculating eccentricity by about 1e-3 within an orbit
// and pulls a little itself: both are covered by the added eccentricity, and
// the factor leaves room for drag and the model's periodic terms.
constexpr double kAddedEccentricity = 0.005;
constexpr double kCurvatureSafety = 1.5;
constexpr double kShortestStep_s = 1.0;
// The model's velocity leaves out the sinking that drag gives the orbit, by
// far the fastest fall of a decaying one: the height's rate comes from a
// second propagation this long after.
constexpr double kRateStep_s = 1.0;
constexpr double kResolution_s = 1e-3;

}  // namespace

DecayWatch::DecayWatch(const elements::ElementSet& set, bool precise) : set_(set) {
  propagator_.precise = precise;
  behind_.dir = -1;
}

DecayWatch::Sample DecayWatch::Evaluate(double t_s) {
  Vector3 r, v;
  const PropagateResult result = PropagateInertial(set_, propagator_, t_s * kMinutesPerSecond, r, v);
  return SampleOf(result, r, v);
}

DecayWatch::Sample DecayWatch::SampleOf(PropagateResult result, const Vector3& r, const Vector3& v) {
  Sample s;
  s.failure = result;
  if (s.failure != PropagateResult::ok) return s;
  const double radius = Length(r);
  s.height_km = radius - kEarthRadius_km;
  if (!(s.height_km >= 0.0)) {
    s.belowSurface = true;
    return s;
  }
  s.good = true;
  // The osculating eccentricity: |v x h / GM - r / |r||.
  const Vector3 h = Cross(r, v);
  const Vector3 vh = Cross(v, h);
  const Vector3 e{vh.x / kEarthGm_km3_s2 - r.x / radius, vh.y / kEarthGm_km3_s2 - r.y / radius, vh.z / kEarthGm_km3_s2 - r.z / radius};
  s.curvature = kCurvatureSafety * kSurfaceGravity * (Length(e) + kAddedEccentricity);
  return s;
}

void DecayWatch::Decayed(Side& side, double good_s, double bad_s, const Sample& bad) {
  // The first bad time between a good one and a bad one, by halving.
  Sample last = bad;
  while (std::fabs(bad_s - good_s) > kResolution_s) {
    const double middle = (good_s + bad_s) / 2.0;
    const Sample s = Evaluate(middle);
    if (s.good) {
      good_s = middle;
    } else {
      bad_s = middle;
      last = s;
    }
  }
  side.decayed = true;
  side.decay_s = bad_s;
  side.belowSurface = last.belowSurface;
  side.failure = last.failure;
}

bool DecayWatch::NextLook(double t_s, double& at_s) const {
  const Side& side = SideOf(t_s);
  if (unusable_ || side.decayed) return false;
  if (side.lookedAhead) {
    at_s = side.good_s + side.dir * kRateStep_s;
    return true;
  }
  const double target = std::min(std::fabs(t_s), kDecayWatchReach_s);  // how far from the epoch
  if (side.started && side.dir * side.safeUntil_s >= target) return false;
  at_s = side.started ? side.next_s : 0.0;
  return true;
}

void DecayWatch::Look(double t_s, double at_s, PropagateResult result, const Vector3& r, const Vector3& v) {
  Side& side = SideOf(t_s);
  const Sample s = SampleOf(result, r, v);
  // Elements the model cannot use at all say nothing of a decay: every
  // propagation fails on its own.
  if (s.failure == PropagateResult::unusableElements) {
    unusable_ = true;
    return;
  }
  if (!side.lookedAhead) {
    if (!s.good) {
      if (side.started) {
        Decayed(side, side.good_s, at_s, s);
      } else {
        side.decayed = true;  // at the epoch itself
        side.decay_s = 0.0;
        side.belowSurface = s.belowSurface;
        side.failure = s.failure;
      }
      return;
    }
    side.started = true;
    side.good_s = at_s;
    side.lookedAhead = true;
    side.first = s;
    return;
  }
  side.lookedAhead = false;
  if (!s.good) {
    Decayed(side, side.good_s, at_s, s);
    return;
  }
  side.good_s = at_s;
  // The height g > 0 falls no faster than g(tau) >= g + g' tau - A tau^2 / 2
  // allows, which stays positive up to tau = (g' + sqrt(g'^2 + 2 A g)) / A;
  // the difference quotient is g' to within A kRateStep / 2.
  const double a = std::max(side.first.curvature, s.curvature);
  const double g = s.height_km;
  const double gRate = (s.height_km - side.first.height_km) / kRateStep_s - a * kRateStep_s / 2.0;
  const double safe = (gRate + std::sqrt(gRate * gRate + 2.0 * a * g)) / a;
  side.safeUntil_s = at_s + side.dir * safe;
  // Grazing the surface the safe step shrinks without end: the next look
  // is at least a second on (a dip shorter than that may pass unseen).
  side.next_s = at_s + side.dir * std::max(kShortestStep_s, safe);
}

void DecayWatch::Extend(double t_s) {
  for (double at = 0.0; NextLook(t_s, at);) {
    Vector3 r, v;
    const PropagateResult result = PropagateInertial(set_, propagator_, at * kMinutesPerSecond, r, v);
    Look(t_s, at, result, r, v);
  }
}

bool DecayWatch::DecayedAt(double t_s) {
  Extend(t_s);
  Side& side = SideOf(t_s);
  if (!side.decayed || side.dir * (t_s - side.decay_s) < 0.0) return false;
  found_ = &side;
  return true;
}

const char* DecayWatch::ReasonText() const {
  if (found_->belowSurface) return "orbit decayed: below the earth's surface";
  return FailureText(found_->failure);
}

}  // namespace kalviro::orbit
