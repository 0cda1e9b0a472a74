#pragma once
// The tracking display's text panel: under a rectangular map (five rows from
// the first panel row) or in the column beside the globe. The static part
// holds labels and the lines that change only with a redraw; the refresh, once
// per display step, the values, clocks, countdowns and node lines, and it
// writes the printer node log.

#include <string>

#include "core/panel_inputs.h"
#include "display/panel_text.h"

namespace kalviro::common {
struct DisplayState;
struct MissionRecord;
struct ProgramClock;
struct ScreenGeometry;
struct Settings;
struct StationTable;
}

namespace kalviro::core {
struct Program;
}

namespace kalviro::elements {
struct ElementSet;
}

namespace kalviro::display {

// Labels and fixed lines of the current layout, or the key help while it is
// shown (in demonstration mode only the time-step note). Every cached date is
// printed again by the next refresh.
void DrawPanelStatic(core::Program& program);
// Values of the current layout. The caller runs the event countdown and alarm
// check first and passes its countdowns in the inputs.
void RefreshPanel(core::Program& program, const core::PanelInputs& inputs);

// ">> PAUSE: Press any key ...  <<" under the map, "PAUSE...Press ENTER" beside the globe.
void DrawPauseNote(const PanelPen& pen, const common::ScreenGeometry& geometry, const common::Settings& settings);
// Where the pause note stands: the data output's channel failed and closed.
void DrawDataOutputStopped(const PanelPen& pen, const common::ScreenGeometry& geometry, const common::Settings& settings,
                           const std::string& reason);
// "Location:  " and the name under a rectangular map (it also erases the pause note).
void DrawLocationLine(core::Program& program);
// "(x10)", "(x60)" or five blanks at row 2, column 2.
void DrawTimeStepNote(const PanelPen& pen, const common::ProgramClock& clock);
// "L", "O", "G" down column 80 while printer logging is on, else blanks.
void DrawLogIndicator(const PanelPen& pen, const common::ScreenGeometry& geometry, const common::Settings& settings);
// The name the panel shows: the nearest station on tracking maps, the second
// location while a location map centres on it, else the home location.
std::string LocationName(const common::Settings& settings, const common::DisplayState& display,
                         const common::StationTable& stations);

}  // namespace kalviro::display

namespace kalviro::display {
// The elapsed time shown: from the launch while the mission clock is chosen and
// a launch is known, else from the element epoch; seconds at the program clock.
bool CountsFromLaunch(const common::MissionRecord& mission);
double ElapsedSeconds(const common::MissionRecord& mission, const elements::ElementSet& elementSet,
                      const common::ProgramClock& clock);
}  // namespace kalviro::display

namespace kalviro::display {
// Blanks the panel rows before the help and the data change places (F1):
// under the map the five panel rows, beside the globe rows 9..25 of its column.
void ClearPanelArea(core::Program& program);
// Erases the large clock of the current selection and resets both writers,
// before another selection is drawn (F2, F5).
void ClearBigClockArea(core::Program& program);
}  // namespace kalviro::display
