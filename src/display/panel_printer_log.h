#pragma once
// The printer node log: a line for every new ascending or descending node,
// under a page header, with a form feed after 60 lines.

#include <string>

#include "orbit/orbit_count.h"

namespace kalviro::core {
struct Program;
}

namespace kalviro::display {

// Prints the node crossings not logged yet (called by each refresh while
// printer logging is on).
void LogNodeCrossings(core::Program& program, const orbit::NodeCrossings& nodes);
// The header of the page about to start: lines ending in CR LF.
std::string PrinterPageHeader(const core::Program& program);

}  // namespace kalviro::display
