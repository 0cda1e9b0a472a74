#include "output/pass_visibility.h"

#include <algorithm>
#include <cmath>

#include "orbit/frames.h"
#include "orbit/sun.h"
#include "orbit/sky_angles.h"

namespace kalviro::output {

namespace {

// A visible stretch shorter than this between two samples may be missed; the
// refinement makes the ends exact to the second.
constexpr double kSampleStep_s = 10.0;

}  // namespace

bool FindVisibleSpan(const elements::ElementSet& set, orbit::PropagatorState& propagator,
                     const orbit::ObserverGeometry& observer, const core::Pass& pass, VisibleSpan& span) {
  orbit::OrbitState orbit;
  orbit::SunState sun;
  bool failed = false;
  auto visibleAt = [&](double t) {
    if (orbit::Propagate(set, propagator, t, orbit) != orbit::PropagateResult::ok) {
      failed = true;
      return false;
    }
    orbit::DeriveObserverView(observer, orbit);
    orbit::ComputeSun(orbit.julianDate, sun);
    return orbit::VisibleToEye(orbit, sun);
  };
  span = {};
  double previous = pass.aos_s;
  bool previousVisible = false;
  for (double t = pass.aos_s;; t = std::min(t + kSampleStep_s, pass.los_s)) {
    const bool visible = visibleAt(t);
    if (failed) return false;
    if (visible) {
      if (!span.visible) {
        // Back to the first visible second after the last dark sample.
        double first = t;
        while (first - 1.0 > previous && visibleAt(first - 1.0)) first -= 1.0;
        if (failed) return false;
        span.visible = true;
        span.start_s = first;
      }
      span.end_s = t;
    } else if (previousVisible) {
      // On to the last visible second before this dark sample.
      double last = span.end_s;
      while (last + 1.0 < t && visibleAt(last + 1.0)) last += 1.0;
      if (failed) return false;
      span.end_s = last;
    }
    previous = t;
    previousVisible = visible;
    if (t >= pass.los_s) break;
  }
  return true;
}

}  // namespace kalviro::output
