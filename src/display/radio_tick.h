#pragma once
// The display's side of rig and rotator control: once a display second the
// corrected frequencies and the satellite's direction go to the daemons, and
// their state is noted at the top of the screen.

#include "display/panel_text.h"

namespace kalviro::common {
struct DisplayState;
}

namespace kalviro::core {
struct Program;
}

namespace kalviro::roster {
struct RadioControl;
}

namespace kalviro::display {

// Pushes the targets of the current orbit state (at most once a second).
void PushRadioTargets(core::Program& program);
// "RIG ok  ROT ok" at row 2, column 8 while a daemon is in use (the push
// draws it when it changes, a redraw again).
void DrawRadioStatus(const PanelPen& pen, const roster::RadioControl& radio, const common::DisplayState& display);

}  // namespace kalviro::display
