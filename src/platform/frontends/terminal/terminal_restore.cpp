#include "platform/frontends/terminal/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace kalviro::platform {

namespace {

// Process-wide by necessity: a signal handler has no other way to reach the
// terminal. Written only while no handler can run (before arming), read by the
// handlers; `armed` decides whether there is anything to do.
struct RestoreState {
  int fd = -1;
  termios saved{};
  char reset[128] = {};
  std::size_t resetLength = 0;
  std::atomic<bool> armed{false};
  volatile sig_atomic_t resized = 0;
  bool handlersInstalled = false;
};

RestoreState& State() {
  static RestoreState state;
  return state;
}

// Async-signal-safe: write(2) and tcsetattr(3) only.
void RestoreFromAnywhere() {
  RestoreState& state = State();
  if (!state.armed.exchange(false)) return;
  // A process the shell has put in the background is stopped by SIGTTOU when it
  // sets the terminal; ignoring the signal lets the restore go through.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous {};
  sigaction(SIGTTOU, &ignore, &previous);
  std::size_t done = 0;
  while (done < state.resetLength) {
    const ssize_t n = write(state.fd, state.reset + done, state.resetLength - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  tcsetattr(state.fd, TCSAFLUSH, &state.saved);
  sigaction(SIGTTOU, &previous, nullptr);
}

// Restore, then die of the same signal with its default action, so that the
// parent sees the true cause (and a crash still leaves its core file).
void OnFatalSignal(int signalNumber) {
  RestoreFromAnywhere();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signalNumber, &fallback, nullptr);
  raise(signalNumber);
}

void OnResize(int) { State().resized = 1; }

void InstallHandlers() {
  RestoreState& state = State();
  if (state.handlersInstalled) return;
  state.handlersInstalled = true;
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
  }
  // No SA_RESTART: a resize interrupts the wait for keys, so it is redrawn at once.
  struct sigaction resize {};
  resize.sa_handler = OnResize;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, nullptr);
  std::atexit(RestoreFromAnywhere);
}

}  // namespace

void ArmTerminalRestore(int fd, const termios& saved, std::string_view resetBytes) {
  RestoreState& state = State();
  state.armed = false;
  state.fd = fd;
  state.saved = saved;
  state.resetLength = std::min(resetBytes.size(), sizeof state.reset);
  std::memcpy(state.reset, resetBytes.data(), state.resetLength);
  InstallHandlers();
  state.armed = true;
}

void RestoreTerminalNow() { RestoreFromAnywhere(); }

bool TakeResizeSignal() {
  RestoreState& state = State();
  if (state.resized == 0) return false;
  state.resized = 0;
  return true;
}

}  // namespace kalviro::platform
