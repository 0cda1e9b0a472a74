#pragma once
// The visibility event scan that rides on the ground-track pass: the pass
// propagates every minute anyway, so the event tables are refilled from its
// minutes on every full redraw.

#include "maps/ground_track.h"
#include "orbit/visibility_events.h"

namespace kalviro::shell {
struct Program;
}

namespace kalviro::maps {

// Empties program.events, takes the targets' starting states (the targets
// as orbit::EventScanSetupFor finds them) and returns the hook a track pass
// calls on each event minute.
TrackEventMinute StartTrackEventScan(shell::Program& program, double displayTime);

}  // namespace kalviro::maps
