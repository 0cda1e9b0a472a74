#pragma once
// What the sky view keeps while it is shown: the map it replaced, the pass
// it draws (the current satellite's, or one chosen in the next-passes list)
// and what its moving marks covered.

#include <optional>

#include "common/map_mode.h"
#include "elements/element_set.h"
#include "maps/sky_plot.h"
#include "core/pass.h"

namespace kalviro::core {

// A pass chosen in the next-passes list, of the current or a roster satellite.
struct ChosenPass {
  elements::ElementSet set;
  core::Pass pass;  // seconds since that set's epoch
};

struct SkyState {
  bool shown = false;
  // Restored when the view is left.
  common::MapMode modeBefore = common::MapMode::kWorld;
  bool secondLocationBefore = false;
  std::optional<ChosenPass> chosen;
  maps::SkyTrack track;
  // The current satellite's track is worked out again once the display time
  // (seconds since its epoch) passes this: the pass it shows is over.
  double trackValidUntil_s = 0.0;
  double trackFrom_s = 0.0;  // the display time it was looked for from
  double trackAos_s = 0.0;
  maps::SkyMarksState marks;
};

}  // namespace kalviro::core
