#pragma once
// Loading a mission: the element-file selection (F2, first ENTER), the rebuild
// from the element set stored with the settings, and the set-up that follows.

#include <string>

#include "shell/program.h"

namespace kalviro::shell {

// Runs the element-file selection for a selector ("" asks the user) and acts on
// its outcome as the main menu's F2 does.
void ReadElements(Program& program, const std::string& selector);
// Takes element-set slot 0 of the settings and, when both lines parse, sets up
// the mission and starts tracking.
void RebuildFromStoredSet(Program& program);
// Hands over to the tracking display; returns when the user leaves it.
void StartTracking(Program& program);

}  // namespace kalviro::shell
