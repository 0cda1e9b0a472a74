#pragma once
// Writing to a device or pipe that may stop taking data: the descriptor is kept
// non-blocking and a write that makes no progress for too long gives up, so a
// dead printer or serial line cannot hang the program.

#include <string_view>

namespace kalviro::platform {

// Writes all of data; 0, or the errno of the failure (ETIMEDOUT when no byte
// could be written for noProgressSeconds). A reader that went away gives EPIPE,
// never the signal that would end the program.
int WriteWithTimeout(int fd, std::string_view data, double noProgressSeconds);

}  // namespace kalviro::platform
