#pragma once
// Several near-earth element sets propagated together: the epoch constants of
// up to kBatchLanes sets side by side (one array per constant), each set at
// its own time, in one pass of vector arithmetic. A single propagation is one
// long chain of dependent steps that keeps the processor waiting; sets side by
// side fill the waits. The results are those of PropagateInertial bit for bit:
// the same operations in the same order, and a set that leaves the common
// path (a drag correction or a short-periodic term too large for its series, a
// decay, an unusable set, the deep-space terms of the precise mode) is handed
// to PropagateInertial itself.

#include <array>
#include <cstddef>

#include "elements/element_set.h"
#include "orbit/orbit_state.h"
#include "orbit/sgp4.h"

namespace kalviro::orbit {

inline constexpr std::size_t kBatchLanes = 8;

using BatchLanes = std::array<double, kBatchLanes>;

// The sets of a batch, their propagator states (for those the batch hands on)
// and the epoch constants the common path uses.
struct PropagatorBatch {
  std::size_t lanes = 0;
  std::array<const elements::ElementSet*, kBatchLanes> sets{};
  std::array<PropagatorState*, kBatchLanes> states{};
  BatchLanes usable{};  // 1 where the set can be propagated and the batch serves it
  BatchLanes simpleModel{};
  BatchLanes m0{}, node0{}, argp0{}, e0{}, i0{};
  BatchLanes mDot{}, argpDot{}, nodeDot{}, nodeCoef{}, c1{}, bstarC4{}, bstarC5{}, t2Coef{};
  BatchLanes omegaCoef{}, eta{}, mCoef{}, delM0{}, sinM0{};
  BatchLanes d2{}, d3{}, d4{}, t3Coef{}, t4Coef{}, t5Coef{};
  BatchLanes a0dp{}, n0dp{}, lCoef{}, aynlCoef{}, x3thm1{}, x1mth2{}, x7thm1{}, theta{}, sinI0{};
};

// Whether the batch computes a set with these epoch constants itself; those
// it does not serve are handed to PropagateInertial.
bool BatchServes(const PropagatorState& state);

// Adds a set with its propagator state (initialised here when it is not yet)
// as the next lane; false when the batch is full. The set and the state must
// outlive the batch's use.
bool AddToBatch(PropagatorBatch& batch, const elements::ElementSet& set, PropagatorState& state);
// Puts a set in the given lane (the lanes before it count as used too), or
// leaves the lane empty: PropagateBatch then gives it no result.
void SetBatchLane(PropagatorBatch& batch, std::size_t lane, const elements::ElementSet& set, PropagatorState& state);
void ClearBatchLane(PropagatorBatch& batch, std::size_t lane);

struct BatchPositions {
  BatchLanes x{}, y{}, z{};     // km
  BatchLanes vx{}, vy{}, vz{};  // km/s
};

// Each lane minutes[lane] after its own epoch: the position, velocity and
// result PropagateInertial gives for it. Empty lanes and lanes past
// batch.lanes are left alone;
// on anything but ok a lane's position and velocity are not meaningful.
// Returns how many lanes were handed to PropagateInertial.
std::size_t PropagateBatch(const PropagatorBatch& batch, const BatchLanes& minutes, BatchPositions& out,
                    std::array<PropagateResult, kBatchLanes>& results);

// What Propagate gives each lane at secondsSinceEpoch[lane] (its own epoch's):
// the result and, when ok, the inertial state with the time, sidereal time and
// sub-satellite part of orbits[lane]. Empty lanes are left alone.
void PropagateBatchStates(const PropagatorBatch& batch, const BatchLanes& secondsSinceEpoch,
                          std::array<OrbitState, kBatchLanes>& orbits, std::array<PropagateResult, kBatchLanes>& results);

}  // namespace kalviro::orbit
