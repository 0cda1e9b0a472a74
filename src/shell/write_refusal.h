#pragma once
// The notice shown when the program will not save a file because its name is,
// or links to, something other than a regular file (a device, a FIFO, a
// directory). The program goes on; nothing was written.

#include <string_view>

#include "core/program.h"

namespace kalviro::shell {

void ShowWriteRefusal(core::Program& program, std::string_view fileName, std::string_view reason);

}  // namespace kalviro::shell
