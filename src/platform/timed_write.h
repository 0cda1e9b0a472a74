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

// Writes what the descriptor takes at once, without waiting: the number of
// bytes taken (0 when it takes none now), or minus the errno of a failure
// (EPIPE for a reader that went away, never the signal).
long WriteAvailable(int fd, std::string_view data);

}  // namespace kalviro::platform
