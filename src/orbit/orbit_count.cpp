/*
 * Counts revolutions from equator crossings. SetUpOrbitCount searches for three northbound
 * crossings, near the epoch, near the display time and one period later, and turns them into a
 * reference that OrbitNumber extends linearly to other times. Its searches use the caller's orbit
 * state as working space, so that state no longer belongs to the display time afterwards.
 * CheckNodeCrossing needs no such reference: fed one display step after another, it interpolates
 * the crossing between two successive latitudes.
 */
#include "orbit/orbit_count.h"

#include <cmath>

namespace kalviro::orbit {

namespace {
constexpr double kTwoPi = 6.28318530717959;
// The single-precision 0.3 the step table compares with.
constexpr double kFineLatitude = 0.30000001192092896;
}  // namespace

std::optional<double> FindAscendingNode(const elements::ElementSet& set, PropagatorState& propagator,
                                        OrbitState& orbit, double t) {
  if (Propagate(set, propagator, t, orbit) != PropagateResult::ok) return std::nullopt;
  // In the north the search walks back to the node just passed, in the south ahead to the next
  // one; it ends at the first sample on the other side of the equator.
  const bool backwards = orbit.latitude >= 0.0;
  // An equatorial or stalled orbit never crosses: search at most two nodal periods.
  const double bound = 2.0 * 86400.0 / std::max(set.meanMotion, 1e-3);
  const double start = t;
  double f = 15.0 / set.meanMotion;
  bool fine = false;
  for (;;) {
    const double latitude = orbit.latitude;
    if (backwards ? latitude < 0.0 : latitude > 0.0) return t;
    double m = 1.0;
    if (!fine) {
      const double a = std::fabs(latitude);
      if (a > 30.0) {
        m = 120.0;
      } else if (a > 10.0) {
        m = 60.0;
      } else if (a > 3.0) {
        m = 15.0;
      } else if (a > kFineLatitude) {
        m = 5.0;
      } else {
        fine = true;
        f = 1.0;
      }
    }
    // At 15 revolutions a day f is 1, so latitude 40 gives steps of 120 s and latitude 5 steps of
    // 15 s; the minimum of one second keeps t moving for fast orbits.
    const double step = std::max(1.0, std::trunc(f * m));
    t += backwards ? -step : step;
    if (std::fabs(t - start) > bound) return std::nullopt;
    if (Propagate(set, propagator, t, orbit) != PropagateResult::ok) return std::nullopt;
  }
}

void SetUpOrbitCount(const elements::ElementSet& set, PropagatorState& propagator, OrbitState& orbit,
                     double displayJulianDate, OrbitCountReference& reference) {
  auto fromEpoch = [&] {
    // A set without a usable mean motion has no period: its count stands still
    // instead of turning every orbit number into infinity.
    const bool turns = set.meanMotion > 0.0 && set.meanMotion < 1e6;
    reference.period_s = turns ? 86400.0 / set.meanMotion : 0.0;
    reference.omega = turns ? kTwoPi / reference.period_s : 0.0;
    reference.nodeTime = 0.0;
    reference.epochNodeTime = 0.0;
    reference.revolutionsToNode = 0.0;
  };
  if (!(set.meanMotion >= 2.0)) {  // not a number either
    fromEpoch();
    return;
  }
  const auto epochNode = FindAscendingNode(set, propagator, orbit, 0.0);
  const auto node =
      FindAscendingNode(set, propagator, orbit, std::floor((displayJulianDate - set.epochJulianDate) * 86400.0));
  const auto next = node ? FindAscendingNode(set, propagator, orbit, *node + std::floor(86400.0 / set.meanMotion + 0.5))
                         : std::nullopt;
  if (!epochNode || !node || !next || *next <= *node) {
    fromEpoch();
    return;
  }
  reference.epochNodeTime = *epochNode;
  reference.nodeTime = *node;
  reference.period_s = *next - *node;
  reference.omega = kTwoPi / reference.period_s;
  // The 0.1 absorbs the coarse node times: 14.98 periods become 15.08 and count as 15 revolutions.
  reference.revolutionsToNode = std::floor((*node - *epochNode) * reference.omega / kTwoPi + 0.1);
}

double OrbitNumber(const OrbitCountReference& reference, double revAtEpoch, double t) {
  return reference.revolutionsToNode + revAtEpoch + (t - reference.nodeTime) * reference.omega / kTwoPi;
}

void CheckNodeCrossing(NodeCrossings& nodes, double t, double latitude, double longitude, double orbitNumber,
                       double launchOffset_s) {
  if (nodes.previousTime != kNoPreviousStep) {
    const double dt = t - nodes.previousTime;
    const double phiP = nodes.previousLatitude;
    // Share of the step that lies after the crossing: from latitude -1 to 3 it is 3 / 4, so with
    // dt = 60 the node falls 45 s before t.
    const double f = latitude != phiP ? latitude / (latitude - phiP) : 0.0;
    NodeRecord* record = nullptr;
    double number = orbitNumber;
    // Latitude 0 counts as north in both tests, so a step that ends exactly on the equator is
    // recorded once.
    if (latitude >= 0.0 && phiP < 0.0) {
      record = &nodes.ascending;
      number = std::trunc(orbitNumber + 0.1);
    } else if (latitude < 0.0 && phiP >= 0.0) {
      record = &nodes.descending;
    }
    if (record) {
      record->found = true;
      record->longitude = longitude - (longitude - nodes.previousLongitude) * f;
      record->time = t - f * dt + launchOffset_s;
      record->dayCount = std::trunc(record->time / 86400.0);
      record->orbitNumber = number;
    }
  }
  nodes.previousLatitude = latitude;
  nodes.previousLongitude = longitude;
  nodes.previousTime = t;
}

}  // namespace kalviro::orbit
