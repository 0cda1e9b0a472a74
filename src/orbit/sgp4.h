#pragma once
// The SGP4 propagator driven by the current ElementSet: epoch constants
// computed once per set, then one pass of arithmetic per time. By default
// orbits of every period use the near-earth equations; in the precise mode
// orbits of 225 minutes or more take the deep-space terms as well.

#include <memory>

#include "elements/element_set.h"
#include "orbit/deep_space.h"
#include "orbit/orbit_state.h"
#include "orbit/vector3.h"

namespace kalviro::orbit {

// The deep-space terms and the resonance integrator of one set.
struct DeepSpaceState {
  DeepSpaceTerms terms;
  ResonanceIntegrator resonance;
};

// Held apart from the near-earth constants, so that their state stays as
// small (and as quick to reach) as it was; copied with the state it is in.
class DeepSpacePart {
 public:
  DeepSpacePart() = default;
  DeepSpacePart(const DeepSpacePart& other) : part_(Copy(other)) {}
  DeepSpacePart& operator=(const DeepSpacePart& other) {
    part_ = Copy(other);
    return *this;
  }
  DeepSpacePart(DeepSpacePart&&) noexcept = default;
  DeepSpacePart& operator=(DeepSpacePart&&) noexcept = default;
  ~DeepSpacePart() = default;

  DeepSpaceState& Make() {
    part_ = std::make_unique<DeepSpaceState>();
    return *part_;
  }
  DeepSpaceState& operator*() const { return *part_; }

 private:
  static std::unique_ptr<DeepSpaceState> Copy(const DeepSpacePart& other) {
    return other.part_ ? std::make_unique<DeepSpaceState>(*other.part_) : nullptr;
  }
  std::unique_ptr<DeepSpaceState> part_;
};

// The epoch constants of one element set. Cleared by every change of the
// current set (ResetPropagator); the next Propagate initialises it again.
struct PropagatorState {
  // The precise mode: chosen by the program, kept by ResetPropagator and by
  // every initialisation.
  bool precise = false;
  bool initialised = false;
  bool elementsUsable = false;  // false: the set cannot be propagated at all
  bool simpleModel = false;     // perigee below 220 km: no D2..T5 terms
  bool deepSpace = false;       // precise mode, period of 225 minutes or more
  // Elements in radians and radians per minute.
  double m0 = 0, node0 = 0, argp0 = 0, e0 = 0, i0 = 0, n0 = 0;
  double ndotTerm = 0, nddotTerm = 0;  // converted, unused by the equations
  double bstar = 0;                    // after the limit rule
  double q0s4 = 0, s4 = 0, a1 = 0;
  double theta = 0, theta2 = 0, x3thm1 = 0, beta02 = 0, beta0 = 0;
  double delta1 = 0, a0 = 0, delta0 = 0;
  double n0dp = 0, a0dp = 0;  // the model's mean motion and semi-major axis
  double perigee_km = 0;
  double pinvsq = 0, xi = 0, eta = 0, eta2 = 0, e0eta = 0, psi2 = 0;
  double c = 0, c1 = 0, sinI0 = 0, c3 = 0, x1mth2 = 0, c4 = 0, c5 = 0, theta4 = 0;
  double bstarC4 = 0, bstarC5 = 0;  // B* C4 and B* C5, as the propagation uses them
  double temp1 = 0, temp2 = 0, temp3 = 0;
  double mDot = 0, argpDot = 0, nodeDot1 = 0, nodeDot = 0;
  double omegaCoef = 0, mCoef = 0, nodeCoef = 0, t2Coef = 0, lCoef = 0, aynlCoef = 0;
  double delM0 = 0, sinM0 = 0, x7thm1 = 0;
  double c1sq = 0, d2 = 0, d3 = 0, d4 = 0, t3Coef = 0, t4Coef = 0, t5Coef = 0;  // full model
  DeepSpacePart deep;  // made when deepSpace
};

// Forgets the epoch constants (not the mode); call on every change of the current set.
void ResetPropagator(PropagatorState& state);

enum class PropagateResult {
  ok,
  unusableElements,  // mean motion or eccentricity outside the model's reach
  decayed,           // semi-major axis or 1 - e^2 not positive at this time, or a
                     // position or speed no orbit of the earth can have
  timeOutOfRange,    // an instant no calendar holds (a garbage epoch or time), or in
                     // the precise mode a resonant orbit more than 200 years from its epoch
};

// Chooses the mode; a change forgets the epoch constants.
void SetPreciseMode(PropagatorState& state, bool precise);

// Whether the precise mode takes the deep-space terms for the set (its period
// is 225 minutes or more).
bool IsDeepSpaceSet(const elements::ElementSet& set);

// Epoch constants for a set (what the first Propagate does when uninitialised).
void InitialisePropagator(const elements::ElementSet& set, PropagatorState& state);

// Inertial position (km) and velocity (km/s) minutesSinceEpoch after the epoch.
// On anything but ok, position and velocity are left unchanged.
[[nodiscard]] PropagateResult PropagateInertial(const elements::ElementSet& set, PropagatorState& state, double minutesSinceEpoch,
                                  Vector3& position_km, Vector3& velocity_km_s);

// The precise mode's propagation of a deep-space set (deepSpace), initialised:
// what PropagateInertial hands such a set to.
[[nodiscard]] PropagateResult PropagateDeepSpace(PropagatorState& state, double minutesSinceEpoch, Vector3& position_km,
                                                 Vector3& velocity_km_s);

// The single entry into the orbit model: propagates to secondsSinceEpoch,
// stores the inertial state and derives the time, sidereal time and
// sub-satellite part of the orbit state. On anything but ok the orbit state is
// left exactly as it was.
[[nodiscard]] PropagateResult Propagate(const elements::ElementSet& set, PropagatorState& state, double secondsSinceEpoch,
                          OrbitState& orbit);
// Its first part: the inertial state and the instant's time and sidereal time
// (DeriveInstant), no sub-satellite point; what the look angles need.
[[nodiscard]] PropagateResult PropagateToInstant(const elements::ElementSet& set, PropagatorState& state,
                                                 double secondsSinceEpoch, OrbitState& orbit);

}  // namespace kalviro::orbit
