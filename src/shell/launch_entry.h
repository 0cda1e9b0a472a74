#pragma once
// The launch time and date of the current mission (main menu F5), kept in the
// mission file by catalogue number.

#include "core/program.h"

namespace kalviro::shell {

void LaunchEntry(core::Program& program);

}  // namespace kalviro::shell
