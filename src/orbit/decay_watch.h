#pragma once
// Decay of a set's orbit as the model sees it. The model goes on computing
// after the orbit has sunk into the earth, and may even lift it out again
// later (its drag terms turn back up), so one time tested on its own says
// little: once the orbit cannot be computed or lies inside the earth, every
// time farther from the epoch counts as decayed.
//
// The watch looks outward from the epoch, each way on its own, in steps that
// no dip below the surface fits between (from the height, its rate over a
// second and a bound on how fast that rate can change), and finds the first
// decayed time to a millisecond. Its steps depend on the set alone, so a caller gets the same
// decay time whatever time it asks about first.

#include <algorithm>
#include <cmath>

#include "elements/element_set.h"
#include "orbit/sgp4.h"
#include "orbit/vector3.h"

namespace kalviro::orbit {

// How far from the epoch the watch looks at most (100 years): beyond, only a
// time's own propagation can tell.
inline constexpr double kDecayWatchReach_s = 100.0 * 365.25 * 86400.0;

class DecayWatch {
 public:
  // precise: the propagator's mode, as the caller's own propagations use it.
  explicit DecayWatch(const elements::ElementSet& set, bool precise = false);

  // Whether the orbit has decayed at t (seconds since the epoch): whether a
  // decayed time lies between the epoch and t, t included. Elements the model
  // cannot use at all never count as decayed.
  bool DecayedAt(double t_s);

  // For a caller that propagates the watch's looks itself (several sets at
  // once): whether the watch must look at another time before it can answer
  // DecayedAt(t_s), and which (at_s, seconds since the epoch); then Look
  // with the model's answer there (PropagateInertial in the watch's mode,
  // at at_s * (1.0 / 60.0) minutes: the bits count).
  // Fed every look it asks for, DecayedAt(t_s) computes nothing more.
  bool NextLook(double t_s, double& at_s) const;
  void Look(double t_s, double at_s, PropagateResult result, const Vector3& r, const Vector3& v);
  // Whether the watch knows without a look that the orbit has not decayed
  // at t_s: DecayedAt(t_s) would then compute nothing and say no.
  bool SurelyGoodAt(double t_s) const {
    const Side& side = SideOf(t_s);
    return unusable_ || (side.started && !side.decayed && !side.lookedAhead &&
                         side.dir * side.safeUntil_s >= std::min(std::fabs(t_s), kDecayWatchReach_s));
  }

  // What the last DecayedAt that answered yes found: the first decayed time
  // on t's side of the epoch, and whether the orbit lay inside the earth
  // there (else the model failed: Failure()).
  double DecayTime() const { return found_->decay_s; }
  bool BelowSurface() const { return found_->belowSurface; }
  PropagateResult Failure() const { return found_->failure; }
  // The reason in a few words ("orbit decayed: below the earth's surface").
  const char* ReasonText() const;

 private:
  struct Sample {
    bool good = false;
    bool belowSurface = false;
    PropagateResult failure = PropagateResult::ok;
    double height_km = 0.0;  // above the earth's surface
    double curvature = 0.0;  // bound on |height''|, km/s^2
  };
  struct Side {
    int dir = 1;
    bool started = false;
    double good_s = 0.0;       // the farthest time known to be good
    double safeUntil_s = 0.0;  // and up to where nothing can have sunk
    double next_s = 0.0;       // the next time to look at
    bool decayed = false;
    double decay_s = 0.0;
    bool belowSurface = false;
    PropagateResult failure = PropagateResult::ok;
    bool lookedAhead = false;  // the step's first look is in, its rate look to come
    Sample first;
  };
  Sample Evaluate(double t_s);
  static Sample SampleOf(PropagateResult result, const Vector3& r, const Vector3& v);
  void Extend(double t_s);
  Side& SideOf(double t_s) { return t_s >= 0.0 ? ahead_ : behind_; }
  const Side& SideOf(double t_s) const { return t_s >= 0.0 ? ahead_ : behind_; }
  void Decayed(Side& side, double good_s, double bad_s, const Sample& bad);

  const elements::ElementSet& set_;
  PropagatorState propagator_;
  Side ahead_, behind_;
  bool unusable_ = false;
  const Side* found_ = &ahead_;
};

}  // namespace kalviro::orbit
