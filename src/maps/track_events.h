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

// The targets of the scan as the program stands: home and second location,
// the sun while the terminator is shown, the home circle radius from the
// current orbit radius. Relay satellites join once the roster keeps their
// distances.
orbit::EventScanSetup EventScanSetupFor(const shell::Program& program, double displayTime);

// Empties program.events, takes the targets' starting states and returns the
// hook a track pass calls on each event minute.
TrackEventMinute StartTrackEventScan(shell::Program& program, double displayTime);

}  // namespace kalviro::maps
