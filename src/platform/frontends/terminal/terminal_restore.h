#pragma once
// Puts the terminal back the way the user had it, on every way out: the normal
// one, an exception, std::exit, a termination signal and a crash. The signal
// handlers can only use what was prepared before: the saved terminal settings and
// a precomputed reset string, kept here once for the process.

#include <termios.h>

#include <string_view>

namespace kalviro::platform {

// Remembers the settings to restore and the bytes that undo the frontend's
// terminal modes, and installs the handlers (once per process).
void ArmTerminalRestore(int fd, const termios& saved, std::string_view resetBytes);
// Restores now and disarms: nothing is restored twice.
void RestoreTerminalNow();
// A resize has happened since the last call.
bool TakeResizeSignal();

}  // namespace kalviro::platform
