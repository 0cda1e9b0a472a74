#pragma once

#include "shell/program.h"

namespace kalviro::shell {

// The one handler of failures nothing else handles: "Error = " and the number
// on the adapter's graphics screen, a key, then the program ends.
[[noreturn]] void ShowFatalError(Program& program, int errorNumber);

}  // namespace kalviro::shell
