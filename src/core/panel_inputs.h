#pragma once
// What the panel shows that other parts of the display compute each step: the
// countdowns from the event tables, the orbit number, the lighting, the node
// crossings and the target satellite. Every value has a default that shows as
// blanks, so nothing is ever shown that was not computed.

#include <optional>

#include "orbit/orbit_count.h"
#include "orbit/vector3.h"

namespace kalviro::core {

// The countdown to a target's next event when its event table holds none.
inline constexpr double kNoEventSeconds = 60000.0;

struct EventCountdowns {
  double acquisition_s = kNoEventSeconds;
  double loss_s = kNoEventSeconds;
};

struct PanelInputs {
  // From the countdown and alarm check, one pair per target.
  EventCountdowns home;
  EventCountdowns second;
  EventCountdowns relay1;
  EventCountdowns relay2;
  EventCountdowns sun;
  std::optional<double> orbitNumber;  // OrbitNumber at the display time
  // 3 sunlit, 2 partly lit, 1 sun just below the satellite's horizon, 0 in
  // shadow or not computed.
  int lightingState = 0;
  bool observerDark = false;  // the observer is in darkness (for "VIS")
  // The ascending and descending node records, while node data are kept.
  const orbit::NodeCrossings* nodes = nullptr;
  // Inertial position of the target satellite at the display time, when the
  // roster propagation found it.
  std::optional<orbit::Vector3> targetPosition_km;
};

}  // namespace kalviro::core
