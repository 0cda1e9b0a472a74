#pragma once
// The main menu loop: each key hands over to one piece of the program and
// comes back; ENTER resumes the mission, ESC saves and quits.

#include "core/program.h"

namespace kalviro::shell {

void RunMainMenu(core::Program& program);
// Draws the menu screen (header, entries, prompt).
void ShowMainMenu(core::Program& program);
// "Resume Mission" padded so the closing parenthesis ends in column 71.
std::string ResumeEntryText(const std::string& missionName);

}  // namespace kalviro::shell
