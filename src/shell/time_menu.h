#pragma once
// The time menu (main menu F8): the computer's clock (through the platform's
// adjustment; the host clock is never changed), a simulated date and time
// given directly or as a mission elapsed time, and the time zone.

#include <string>

#include "core/console.h"
#include "core/program.h"

namespace kalviro::shell {

void TimeMenu(core::Program& program);

// The screens behind F2, F3 and F4.
void SetClockScreen(core::Program& program);
void SimulatedTimeScreen(core::Program& program);
void MetScreen(core::Program& program);

// A typed time: the UTC label follows its "U" or "G" (and the mission texts
// with it), then the time is parsed.
core::ParsedTime TypedTime(core::Program& program, const std::string& typed);

// The simulated offset that puts the program's UTC instant at launch + MET,
// from the real local date (Julian date at 0h) and seconds of day.
double MetOffsetDays(double launchTime, double metDays, double realLocalDate, double realLocalSeconds,
                     double zoneOffsetSeconds);

}  // namespace kalviro::shell
