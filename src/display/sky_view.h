#pragma once
// The sky view of the live display (key S): the home's sky as a polar plot in
// place of the map, with the panel as beside the globe. It stands in for a
// globe centred on the home, so the panel, the pause and the keys that work
// beside the globe work here too; the map it replaced comes back when it is
// left (S again, a map key, leaving the display).

#include <vector>

#include "maps/sky_plot.h"

namespace kalviro::core {
struct ChosenPass;
struct Program;
}

namespace kalviro::display {

void EnterSkyView(core::Program& program);
// Nothing happens when the view is not shown.
void LeaveSkyView(core::Program& program);
// Shows a pass chosen in the next-passes list (the view is entered if need be).
void ShowPassInSky(core::Program& program, const core::ChosenPass& chosen);

// A full redraw: the background with the pass track, and the event tables
// the panel's countdowns read (the globe fills them on its track pass).
void DrawSkyFrame(core::Program& program);
// A tick: the sun at the display time, the satellite's lighting, and the
// moving marks at their new places. Needs the satellite propagated to the
// display time and the roster propagated.
void DrawSkyTick(core::Program& program);

// The marks of the moment, in drawing order: the sun (when up), the
// real-time roster satellites, the rotator (when it answered), the satellite.
std::vector<maps::SkyMark> SkyMarksNow(const core::Program& program);

}  // namespace kalviro::display
