#pragma once
// The reference for the pass search: every second tested on its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "elements/element_set.h"
#include "orbit/earth_shape.h"
#include "orbit/frames.h"
#include "orbit/sgp4.h"

namespace kalviro::output::testing {

struct Interval {
  double aos = 0.0, los = 0.0, maxElevation = -91.0;
};

// Every second of the window (and a margin before and after it), tested with
// the spherical rule on the sub-satellite point in latitude and longitude:
// in view while arccos(sin a sin b + cos a cos b cos(dL)) < arccos(R / r).
inline std::vector<Interval> BruteForcePasses(const elements::ElementSet& set, const orbit::ObserverGeometry& observer,
                                       double start_s, double window_s) {
  constexpr double kDeg = 3.14159265358979323846 / 180.0;
  orbit::PropagatorState state;
  orbit::OrbitState o;
  const double phiO = orbit::GeocentricLatitude(observer.latitude_deg) * kDeg;
  std::vector<Interval> passes;
  bool inView = false;
  constexpr double kBefore_s = 6 * 3600.0;
  for (double t = start_s - kBefore_s; t <= start_s + window_s + 6 * 3600.0; t += 1.0) {
    EXPECT_EQ(orbit::Propagate(set, state, t, o), orbit::PropagateResult::ok);
    const double phiS = o.latitude * kDeg;
    const double d = std::acos(std::sin(phiO) * std::sin(phiS) +
                               std::cos(phiO) * std::cos(phiS) * std::cos((observer.longitude_deg - o.longitude) * kDeg));
    const double lambda = std::acos(orbit::kEarthRadius_km / o.radiusKm);
    const bool now = d < lambda;
    if (now && !inView) passes.push_back({t, t, -91.0});
    if (now) {
      orbit::DeriveObserverView(observer, o);
      passes.back().los = t;
      passes.back().maxElevation = std::max(passes.back().maxElevation, o.elevation);
    }
    inView = now;
  }
  // The window's passes: those in view at its start, and those rising in it.
  std::vector<Interval> inWindow;
  for (const Interval& p : passes) {
    if (p.aos == start_s - kBefore_s) continue;  // the margin was too short to see its AOS
    if (p.los >= start_s && p.aos <= start_s + window_s) inWindow.push_back(p);
  }
  return inWindow;
}

}  // namespace kalviro::output::testing
