#pragma once
// The live display: once per clock second it moves the satellite over the map
// and refreshes the panel, reacting to single keys without ever blocking.
// Between full redraws nothing is redrawn: moving marks save and restore the
// pixels under them.

namespace kalviro::core {
struct Program;
}

namespace kalviro::display {

// From the main menu's "Resume Mission"; returns when the user leaves.
void ResumeTracking(core::Program& program);

}  // namespace kalviro::display
