#pragma once
// The roster satellites on the maps: the relay satellites with the zone from
// which they see the satellite and the exclusion-zone label, the other
// satellites' circles in the motion map, and every slot's icon and label.
// Real-time icons save the pixels they cover, so that they move between full
// redraws without a redraw.

#include "common/colour_role.h"

namespace kalviro::common {
struct DisplayState;
struct MachineInfo;
}

namespace kalviro::maps {
struct MapContext;
}

namespace kalviro::display {

inline constexpr int kRosterFullDrawing = 0;
inline constexpr int kRosterErase = -1;
inline constexpr int kRosterDrawAgain = 1;

// op 0: circles, "ZOE" and every icon with its label (after the ground track
// of a full redraw; rectangular maps in whole-screen pixels); -1: the
// real-time icons erased (leaving a dot every ten seconds while the ground
// track is shown); 1: the real-time icons at their new positions.
void RosterMarks(const maps::MapContext& map, int op);

// Whether the roster's icons move between redraws this tick: on ten-second
// ticks, and on every tick with a maths coprocessor.
bool RosterMovesThisTick(const common::DisplayState& display, const common::MachineInfo& machine);

// The role a roster slot's colour number is drawn in: the colour itself, or
// on a monochrome screen white for the bright colours and grey for the rest.
common::ColourRole SlotColourRole(const common::MachineInfo& machine, int colour);

}  // namespace kalviro::display
