#pragma once
// Setting the time zone offset and the daylight flag.

#include "core/program.h"

namespace kalviro::shell {

void UtcOffsetMenu(core::Program& program);

}  // namespace kalviro::shell
