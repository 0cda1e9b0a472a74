#pragma once
// "kalviro ephemeris": positions of one satellite from an element file at
// regular times, as CSV, for scripts. Built on the same parser, propagator
// and frames as the displays.

#include <ostream>
#include <string>
#include <vector>

namespace kalviro::orbit {

// args: the words after "ephemeris". Returns the exit status: 0 when every
// line was written, 1 when the file or the set could not be used or the model
// could not compute a position (the lines before it stand), 2 for bad arguments.
int RunEphemerisCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kalviro::orbit
