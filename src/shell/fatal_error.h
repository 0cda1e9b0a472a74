#pragma once

#include <string>
#include <string_view>

#include "core/program.h"

namespace kalviro::shell {

// The one handler of failures nothing else handles: "Error = " and the number
// on the adapter's graphics screen, the prompt on the next row and the cause
// beneath it, a key, then the program ends.
[[noreturn]] void ShowFatalError(core::Program& program, int errorNumber, std::string_view cause = {});

// The line the program leaves in its error output after the screen: the
// number and the cause, so the reason outlives the screen.
std::string FatalErrorLogLine(int errorNumber, std::string_view cause);

}  // namespace kalviro::shell
