#pragma once
// The main menu's two excursions: the outside tabulation program run on the
// current satellite (F4), and the user's command shell (F9). Both hand the
// terminal over while they run and come back to the directory they left.

namespace kalviro::core {
struct Program;
}

namespace kalviro::shell {

inline constexpr const char* kTabulationProgram = "TRAKSTAR";

void RunTabulationProgram(core::Program& program);
void RunCommandShell(core::Program& program);

}  // namespace kalviro::shell
