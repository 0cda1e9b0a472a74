#pragma once
// The countdowns to each target's next acquisition and loss, read from the
// event tables of the last full redraw, and the alarm tunes that sound when a
// countdown passes its lead time (two minutes before the satellite rises over
// the home or second location, half a minute before every other event).

#include "common/colour_role.h"
#include <array>
#include <string_view>

#include "core/alarm_memory.h"
#include "core/panel_inputs.h"

namespace kalviro::common {
struct Settings;
}

namespace kalviro::core {
struct Program;
}

namespace kalviro::platform {
class Platform;
}

namespace kalviro::display {

struct TargetCountdowns {
  std::array<core::EventCountdowns, core::kAlarmTargets> target{};
  // Role 10 (light green) while the satellite is in view of the target, else
  // role 12 (light red).
  std::array<common::ColourRole, core::kAlarmTargets> colourRole{};
};

// ColourRole::kLightGreen or ColourRole::kLightRed of the panel layout.
common::ColourRole CountdownColourRole(const core::EventCountdowns& countdowns);

// The countdowns at a display time (seconds since the element epoch) for the
// targets that are shown: home always, the second location when one is
// defined, the relay satellites while rosterSatellites is 2 or 3, the sun while
// the terminator is on; the others count as having no event. With the event
// timers on and the frequency block off, every countdown that has just come
// down to its lead time plays its tune. The memory follows every check, so
// switching the timers back on never sounds an alarm that is long past.
TargetCountdowns CheckEventAlarms(core::Program& program, double displayTime);

// The countdowns as the panel takes them.
void PutCountdowns(const TargetCountdowns& countdowns, core::PanelInputs& inputs);

// Plays a music-macro tune in the background while alarms are on; false when
// it stayed silent. There is no clock-correction utility to hold time for a
// foreground tune, so the loop never waits for one.
bool PlayAlarmTune(platform::Platform& platform, const common::Settings& settings, std::string_view tune);

}  // namespace kalviro::display
