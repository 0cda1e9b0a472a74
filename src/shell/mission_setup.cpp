#include "shell/mission_setup.h"

namespace kalviro::shell {

// The element-file dialogue, the two-line parser and the tracking display join
// here as they are built; until then these return to the menu unchanged.
void ReadElements(Program& program, const std::string& selector) {
  (void)program;
  (void)selector;
}

void RebuildFromStoredSet(Program& program) { program.mission.rebuildRefused = true; }

void StartTracking(Program& program) { (void)program; }

}  // namespace kalviro::shell
