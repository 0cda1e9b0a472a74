#pragma once
// The window frontend lives in a module of its own, loaded only when a window
// is wanted: terminal, headless and ephemeris runs never load SDL and the many
// libraries it brings.

#include <memory>
#include <string>

#include "platform/frontend.h"

namespace kalviro::platform {

// A window at the given whole-number scale of the adapter's pixels (2 when 0 or
// less), or nullptr with the reason in *error when the module is missing, there
// is no display or the window cannot be made.
std::unique_ptr<Frontend> MakeWindowFrontend(std::string* error, int scale);

// The file the window module is looked for in first: beside the program.
std::string WindowModulePath();

}  // namespace kalviro::platform
