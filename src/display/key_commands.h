#pragma once
// What each key does in the live display. After a key the loop either waits
// for the next second (Continue), redraws everything (Restart), pauses, starts
// the motion map or leaves.

#include <string>

namespace kalviro::core {
struct Program;
}

namespace kalviro::display {

// RefreshPanel: continue after the panel's values have been written again.
enum class KeyOutcome { Continue, RefreshPanel, Restart, Pause, MotionMap, Leave };

KeyOutcome HandleKey(core::Program& program, const std::string& key);

// F3: printer logging on or off (a form feed when lines were printed).
void TogglePrinterLog(core::Program& program);

// F1: the key help in place of the data in the panel, or the data again; the
// panel's rows are cleared and its static part redrawn (RefreshPanel follows).
KeyOutcome TogglePanelHelp(core::Program& program);

// One zoom step out (wider) or in, rectangular or globe.
void ZoomOut(core::Program& program);
void ZoomIn(core::Program& program);
// The next time step 1 -> 10 -> 60 -> 1, with its indicator at row 2.
void NextTimeStep(core::Program& program);

inline constexpr int kGlobeRadiusSteps[] = {100, 150, 200, 500, 1000, 2000, 4000};

}  // namespace kalviro::display
