#pragma once
// "kalviro passes": the passes of one, several or every satellite of an element
// file over an observer, as CSV, for scripts. The same search as the
// prediction table on the screen.

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "common/option_table.h"

namespace kalviro::output {

inline constexpr const char* kPassesCsvHeader =
    "aos_utc,aos_az_deg,max_utc,max_el_deg,max_az_deg,los_utc,los_az_deg,duration_s";

// args: the words after "passes". Returns the exit status as the ephemeris
// command does: 0 done, 1 the file or a set could not be used or the model
// could not compute an orbit (the other rows stand), 2 bad arguments.
// The command's options and its "--help" text, made from them.
std::span<const common::OptionSpec> PassesOptionTable();
std::string PassesHelp();

int RunPassesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kalviro::output
