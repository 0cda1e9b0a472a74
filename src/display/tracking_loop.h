#pragma once
// The live display: once per clock second it moves the satellite over the map
// and refreshes the panel, reacting to single keys without ever blocking.
// Between full redraws nothing is redrawn: moving marks save and restore the
// pixels under them.

namespace kalviro::shell {
struct Program;
}

namespace kalviro::display {

// From the main menu's "Resume Mission"; returns when the user leaves.
void ResumeTracking(shell::Program& program);

// Propagates the current satellite to a display time (seconds since epoch) and
// derives the observer view; false (state unchanged) when the model cannot.
bool PropagateForDisplay(shell::Program& program, double displayTime);

// The centre of zoom, location and tracking maps in whole arc-minutes, the
// longitude counted on past 180 E on a Pacific-centred map.
void SetMapCentre(shell::Program& program, double latitude, double longitude);

// Seconds of look-ahead for the current map (centred maps lead the satellite).
double LookAhead(const shell::Program& program);

}  // namespace kalviro::display
