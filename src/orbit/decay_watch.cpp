#include "orbit/decay_watch.h"

#include <algorithm>
#include <cmath>

#include "orbit/earth_shape.h"
#include "orbit/script_arguments.h"
#include "orbit/vector3.h"

namespace kalviro::orbit {

namespace {

constexpr double kMinutesPerSecond = 1.0 / 60.0;
constexpr double kGm_km3_s2 = 398600.8;  // WGS-72
constexpr double kSurfaceGravity = kGm_km3_s2 / (kEarthRadiusKm * kEarthRadiusKm);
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
  Sample s;
  Vector3 r, v;
  s.failure = PropagateInertial(set_, propagator_, t_s * kMinutesPerSecond, r, v);
  if (s.failure != PropagateResult::ok) return s;
  const double radius = Length(r);
  s.height_km = radius - kEarthRadiusKm;
  if (!(s.height_km >= 0.0)) {
    s.belowSurface = true;
    return s;
  }
  s.good = true;
  // The osculating eccentricity: |v x h / GM - r / |r||.
  const Vector3 h = Cross(r, v);
  const Vector3 vh = Cross(v, h);
  const Vector3 e{vh.x / kGm_km3_s2 - r.x / radius, vh.y / kGm_km3_s2 - r.y / radius, vh.z / kGm_km3_s2 - r.z / radius};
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

void DecayWatch::Extend(Side& side, double t_s) {
  const double target = std::min(std::fabs(t_s), kDecayWatchReach_s);  // how far from the epoch
  while (!side.decayed && (!side.started || side.dir * side.safeUntil_s < target)) {
    const double at = side.started ? side.next_s : 0.0;
    const Sample s = Evaluate(at);
    // Elements the model cannot use at all say nothing of a decay: every
    // propagation fails on its own.
    if (s.failure == PropagateResult::unusableElements) return;
    if (!s.good) {
      if (side.started) {
        Decayed(side, side.good_s, at, s);
      } else {
        side.decayed = true;  // at the epoch itself
        side.decay_s = 0.0;
        side.belowSurface = s.belowSurface;
        side.failure = s.failure;
      }
      return;
    }
    side.started = true;
    side.good_s = at;
    const double next = at + side.dir * kRateStep_s;
    const Sample n = Evaluate(next);
    if (n.failure == PropagateResult::unusableElements) return;
    if (!n.good) {
      Decayed(side, at, next, n);
      return;
    }
    side.good_s = next;
    // The height g > 0 falls no faster than g(tau) >= g + g' tau - A tau^2 / 2
    // allows, which stays positive up to tau = (g' + sqrt(g'^2 + 2 A g)) / A;
    // the difference quotient is g' to within A kRateStep / 2.
    const double a = std::max(s.curvature, n.curvature);
    const double g = n.height_km;
    const double gRate = (n.height_km - s.height_km) / kRateStep_s - a * kRateStep_s / 2.0;
    const double safe = (gRate + std::sqrt(gRate * gRate + 2.0 * a * g)) / a;
    side.safeUntil_s = next + side.dir * safe;
    // Grazing the surface the safe step shrinks without end: the next look
    // is at least a second on (a dip shorter than that may pass unseen).
    side.next_s = next + side.dir * std::max(kShortestStep_s, safe);
  }
}

bool DecayWatch::DecayedAt(double t_s) {
  Side& side = t_s >= 0.0 ? ahead_ : behind_;
  Extend(side, t_s);
  if (!side.decayed || side.dir * (t_s - side.decay_s) < 0.0) return false;
  found_ = &side;
  return true;
}

const char* DecayWatch::ReasonText() const {
  if (found_->belowSurface) return "orbit decayed: below the earth's surface";
  return FailureText(found_->failure);
}

}  // namespace kalviro::orbit
