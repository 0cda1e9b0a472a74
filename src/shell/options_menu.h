#pragma once
// The options menu (main menu F10) and the steps of its entries.

#include "core/program.h"

namespace kalviro::shell {

// Shows the menu until a key that is not one of its function keys; the
// features sub-menu also ends here.
void OptionsMenu(core::Program& program);

// F4: R/D, A/A, XYZ, and TGT only while a target satellite is chosen.
int NextCoordinateMode(int coordinateMode, long targetCatalogueNumber);
// F6: world, quadrant, zoom, globe, world (a location or station map goes to the globe).
common::MapMode NextMapProjection(common::MapMode mapMode);
// F10: on remembers the node data and turns them on (the log is of node
// crossings); off ends the printed page with a form feed when anything was printed.
void TogglePrinterLogging(core::Program& program);

}  // namespace kalviro::shell
