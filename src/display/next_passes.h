#pragma once
// The next passes over the home (key N in the live display): the current
// satellite's and every real-time roster satellite's for the next 24 hours,
// in AOS order, found by the same search as "kalviro passes" from the
// display's UTC second, with whether each can be seen by eye. A typed number
// shows that pass in the sky view (the clock is not moved); ENTER returns.
// Passes whose maximum stays below the settings' minimum elevation are
// greyed; E sets that minimum.

#include <string>
#include <vector>

#include "elements/element_set.h"
#include "output/pass_search.h"
#include "output/pass_visibility.h"

namespace kalviro::core {
struct Program;
}

namespace kalviro::display {

enum class KeyOutcome;

inline constexpr double kNextPassesWindow_s = 86400.0;

struct PlannedPass {
  elements::ElementSet set;
  core::Pass pass;  // seconds since set's epoch
  output::VisibleSpan seen;
  double aosUtcJulianDate = 0.0;
};

// The passes of the window from the program clock's UTC second, in AOS order
// (the current satellite first among equal AOS times, then the roster's order).
std::vector<PlannedPass> NextPasses(const core::Program& program);

// The list on a text screen until ENTER or a chosen pass. Restart either way:
// the display's screen was replaced.
KeyOutcome ShowNextPasses(core::Program& program);

}  // namespace kalviro::display
