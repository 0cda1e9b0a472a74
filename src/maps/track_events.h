#pragma once
// The visibility event scan that rides on the ground-track pass: the pass
// propagates every minute anyway, so the event tables are refilled from its
// minutes on every full redraw.

#include "maps/ground_track.h"
#include "orbit/visibility_events.h"

namespace kalviro::maps {

struct MapContext;

// The setup of the live display at a display time: the home and second
// locations, the relay satellites of the first two roster slots while relay
// satellites are shown, the sun while the terminator is, the map kind and the
// machine's pace.
orbit::EventScanSetup EventScanSetupFor(const MapContext& map, double displayTime);

// Empties the event tables, takes the targets' starting states (the targets
// as EventScanSetupFor finds them) and returns the hook a track pass
// calls on each event minute.
TrackEventMinute StartTrackEventScan(const MapContext& map, double displayTime);

}  // namespace kalviro::maps
