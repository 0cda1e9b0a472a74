#pragma once
// The display-features menu of the options menu: what the maps and the panel show.

#include "core/program.h"

namespace kalviro::shell {

// Toggles features until an ordinary key, which ends in the main menu.
void FeaturesMenu(core::Program& program);

}  // namespace kalviro::shell
