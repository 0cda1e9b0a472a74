#pragma once
// The ground track of a full redraw: 420 minutes from 90 minutes before the
// display time, drawn as dots and/or lines on the rectangular maps or the
// globe. The same minute loop drives the visibility event scan, so the event
// tables are refilled on every redraw. The future dots are kept and turn to
// the past colour as the satellite passes them.

#include <functional>

namespace kalviro::maps {

struct MapContext;

// Called on each event minute of the pass (minute 89 on, every 2 minutes, or
// 8 without a maths coprocessor) with the minute and its display time, right
// after the pass propagated the satellite there. It may propagate elsewhere:
// the pass has taken what it needs from the orbit state before the call.
using TrackEventMinute = std::function<void(int minute, double time_s)>;

// Minutes between event evaluations.
int TrackEventStep(const MapContext& map);

// The track pass on the current rectangular map, in whole-screen pixel
// coordinates (after LeaveMapWindow). displayTime in seconds since the epoch.
void DrawTrackRectangular(const MapContext& map, double displayTime, const TrackEventMinute& eventMinute = {});

// The track pass on the globe, in globe window units (the globe's viewport and
// window active).
void DrawTrackGlobe(const MapContext& map, double displayTime, const TrackEventMinute& eventMinute = {});

// Once per tick: every kept future dot whose time has come is plotted again in
// the past colour, once. Only with the dots on (groundTrack 1 or 3).
void RecolourPassedTrack(const MapContext& map, double displayTime);

}  // namespace kalviro::maps
