#pragma once
// Orbit numbers and node crossings: the reference set up with each mission,
// the orbit number at any time, and the ascending and descending nodes seen
// between display steps.

#include <optional>

#include "elements/element_set.h"
#include "orbit/orbit_state.h"
#include "orbit/sgp4.h"

namespace kalviro::orbit {

struct OrbitCountReference {
  double epochNodeTime = 0.0;  // seconds since epoch
  double nodeTime = 0.0;
  double period_s = 86400.0;
  double omega = kTwoPiOverDay();  // rad/s
  double revolutionsToNode = 0.0;  // R0

  static constexpr double kTwoPiOverDay() { return 6.28318530717959 / 86400.0; }
};

// A time within one second of an ascending node crossing next to t, or nothing
// when the orbit does not cross the equator within two nodal periods of search
// (or cannot be propagated). Leaves the orbit state at the last time propagated.
std::optional<double> FindAscendingNode(const elements::ElementSet& set, PropagatorState& propagator,
                                        OrbitState& orbit, double t);

void SetUpOrbitCount(const elements::ElementSet& set, PropagatorState& propagator, OrbitState& orbit,
                     double displayJulianDate, OrbitCountReference& reference);

double OrbitNumber(const OrbitCountReference& reference, double revAtEpoch, double t);

struct NodeRecord {
  bool found = false;
  double time = 0.0;  // from the launch when one is known, else from the epoch
  double dayCount = 0.0;
  double longitude = 0.0;
  double orbitNumber = 0.0;
};

inline constexpr double kNoPreviousStep = -999999.0;

struct NodeCrossings {
  NodeRecord ascending;
  NodeRecord descending;
  double previousLatitude = 0.0;
  double previousLongitude = 0.0;
  double previousTime = kNoPreviousStep;
};

// One display step at t (seconds since epoch) with the sub-satellite point and
// the current orbit number; launchOffset_s is (epoch - launch) x 86400 when
// a launch is known, else 0.
void CheckNodeCrossing(NodeCrossings& nodes, double t, double latitude, double longitude, double orbitNumber,
                       double launchOffset_s);

}  // namespace kalviro::orbit
