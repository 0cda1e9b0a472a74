#pragma once
// What the start-up finds out about the computer, and how it is named.

#include <string>

#include "common/settings.h"

namespace kalviro::shell {

// A 64-bit processor with a floating-point unit is what the program calls
// class 4 with a class-4 coprocessor; the flag-register probes of old
// processors do not apply here.
void DetectProcessor(common::MachineInfo& machine);
// "CPU Type = ..." and "NDP Type = ...".
std::string ProcessorText(const common::MachineInfo& machine);
std::string CoprocessorText(const common::MachineInfo& machine);

}  // namespace kalviro::shell
