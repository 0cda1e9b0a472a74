#pragma once
// What the alarms remember between two checks: each target's countdowns, so an
// alarm sounds once, when its countdown passes the lead time.

#include <array>

#include "core/panel_inputs.h"

namespace kalviro::core {

// Indexed like the event tables (orbit::EventTargetIndex): home, second
// location, relay 1, relay 2, sun.
inline constexpr int kAlarmTargets = 5;

// The countdowns of the previous check, per target: acquisition and loss.
struct AlarmMemory {
  std::array<EventCountdowns, kAlarmTargets> previous{};
};

}  // namespace kalviro::core
