#pragma once
// Choosing the display adapter class at start-up and the rectangular map
// geometry that follows from it.

#include "common/screen_geometry.h"

namespace kalviro::core {
struct Program;
}

namespace kalviro::platform {
class Platform;
class Screen;
}

namespace kalviro::display {

// From "/EGA", "/HGC", "/CGA" (VGA without them) and "/CLK". Returns false when
// the adapter refuses the mode (the caller shows the failure screen).
bool DetectAdapter(core::Program& program);
void ApplyMapGeometry(common::ScreenGeometry& geometry, common::Adapter adapterClass);
// "Sorry, ... cannot recognize your monitor type" and program end.
[[noreturn]] void ShowAdapterFailure(platform::Platform& platform);
// The graphics mode of the adapter class.
bool SetAdapterGraphicsMode(platform::Screen& screen, const common::ScreenGeometry& geometry);
// "CGA Monochrome", "EGA Color", "VGA Monochrome"...
const char* AdapterName(common::Adapter adapterClass, bool monochrome);

}  // namespace kalviro::display
