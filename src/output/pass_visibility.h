#pragma once
// Which passes a planner keeps: those whose maximum elevation reaches a
// minimum, and (when asked) those the eye can see, with the part of the pass
// during which the satellite is sunlit under a dark sky.

#include "elements/element_set.h"
#include "orbit/earth_shape.h"
#include "orbit/sgp4.h"
#include "output/pass_search.h"

namespace kalviro::output {

struct VisibleSpan {
  bool visible = false;
  double start_s = 0.0;  // first and last whole second of the pass (seconds
  double end_s = 0.0;    // since the epoch) on which it can be seen
};

// The pass is sampled every few seconds from AOS to LOS and the first and
// last visible samples are refined to the second; false when the model fails
// on the way (span then says nothing).
bool FindVisibleSpan(const elements::ElementSet& set, orbit::PropagatorState& propagator,
                     const orbit::ObserverGeometry& observer, const core::Pass& pass, VisibleSpan& span);

struct PassFilter {
  double minElevation_deg = -90.0;  // every pass
  bool visibleOnly = false;
};

}  // namespace kalviro::output
