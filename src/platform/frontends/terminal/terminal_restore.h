#pragma once
// Puts the terminal back the way the user had it, on every way out: the normal
// one, an exception, std::exit, a termination signal and a crash; and hands it
// over and takes it back around a stop (CTRL-Z, then `fg`). The signal
// handlers can only use what was prepared before: the saved and the raw
// terminal settings and precomputed byte strings, kept here once for the
// process.

#include <termios.h>

#include <string_view>

namespace kalviro::platform {

// Remembers the settings to restore and the bytes that undo the frontend's
// terminal modes, the raw settings and the bytes that set the modes again
// after a stop, and installs the handlers (once per process).
void ArmTerminalRestore(int fd, const termios& saved, std::string_view resetBytes, const termios& raw,
                        std::string_view enterBytes);
// Restores now and disarms: nothing is restored twice.
void RestoreTerminalNow();
// A resize has happened since the last call.
bool TakeResizeSignal();
// Becomes readable when a resize or a continue is signalled, so a wait for
// keys can watch it with the keyboard: a signal that comes just before the
// wait begins still ends it at once. -1 before the handlers are installed.
int SignalWakeFd();
// Empties it (after a wake-up, before the Take... calls).
void DrainSignalWake();
// The process was stopped and continued since the last call: the terminal's
// picture is gone.
bool TakeContinueSignal();

}  // namespace kalviro::platform
