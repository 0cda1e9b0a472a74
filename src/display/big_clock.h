#pragma once
// The large-digit clock of the tracking panel: UTC, local time or the elapsed
// time (clockSelect 1, 2, 3), under the map or beside a VGA globe.

namespace kalviro::core {
struct Program;
}

namespace kalviro::display {

// Draws the clock chosen by clockSelect (nothing for 0); only the characters
// that changed since the last call are drawn again.
void DrawBigClock(core::Program& program);

}  // namespace kalviro::display
