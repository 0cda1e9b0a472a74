#pragma once
// Choosing the display adapter class at start-up and the rectangular map
// geometry that follows from it.

#include "common/screen_geometry.h"

namespace kalviro::shell {
struct Program;
}

namespace kalviro::display {

// From "/EGA", "/HGC", "/CGA" (VGA without them) and "/CLK". Returns false when
// the adapter refuses the mode (the caller shows the failure screen).
bool DetectAdapter(shell::Program& program);
void ApplyMapGeometry(ScreenGeometry& geometry, Adapter adapterClass);
// "Sorry, ... cannot recognize your monitor type" and program end.
[[noreturn]] void ShowAdapterFailure(shell::Program& program);
// The graphics mode of the adapter class.
bool SetAdapterGraphicsMode(shell::Program& program);
// "CGA Monochrome", "EGA Color", "VGA Monochrome"...
const char* AdapterName(Adapter adapterClass, bool monochrome);

}  // namespace kalviro::display
