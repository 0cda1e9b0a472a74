#pragma once
// Loading a mission: the element-file selection (F2, first ENTER), the rebuild
// from the element set stored with the settings, and the set-up that follows.

#include "core/program.h"

namespace kalviro::shell {

// Runs the element-file selection (asking the user, or at the first resume
// after start-up searching the stored file and selector) and acts on its
// outcome: a selected satellite is set up and tracked; a failure or a cancel
// forgets the mission; an automatic update just comes back.
void ReadElements(core::Program& program);
// Takes element-set slot 0 of the settings and, when both lines parse, sets up
// the mission and starts tracking; otherwise forgets the mission.
void RebuildFromStoredSet(core::Program& program);
// The mission for the current ElementSet under a name: names, state, epoch
// reference and texts.
void SetUpMission(core::Program& program, const std::string& satelliteName);
// Hands over to the tracking display; returns when the user leaves it.
void StartTracking(core::Program& program);

}  // namespace kalviro::shell
