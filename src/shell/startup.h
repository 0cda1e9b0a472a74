#pragma once
// From the command line to the main menu: the start-up sequence, the title
// screen and the first-run set-up.

#include "core/program.h"

namespace kalviro::shell {

// Runs the whole program: start-up, main menu, quit. Fatal errors come back
// as platform::FatalError for the caller's one handler.
void RunProgram(core::Program& program);

// The options found anywhere in the upper-cased command line.
void ApplyCommandLineSwitches(core::Program& program);
void ShowTitleScreen(core::Program& program);
void ShowCoprocessorWarning(core::Program& program);

}  // namespace kalviro::shell
