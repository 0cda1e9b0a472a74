#include "platform/frontends/terminal/terminal_restore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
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
  termios raw{};
  char reset[128] = {};
  std::size_t resetLength = 0;
  char enter[128] = {};
  std::size_t enterLength = 0;
  std::atomic<bool> armed{false};
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;
  // The self-pipe: the handlers write a byte, the wait for keys watches the
  // read end.
  int wakeRead = -1;
  int wakeWrite = -1;
  bool handlersInstalled = false;
};

RestoreState& State() {
  static RestoreState state;
  return state;
}

// Signals whose default action ends the process. Those the process was told to
// ignore (a PIPE ignored by the parent, say) stay ignored.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV,   SIGABRT, SIGBUS,
                                  SIGFPE,  SIGILL,  SIGUSR1, SIGUSR2, SIGPIPE,   SIGALRM, SIGXCPU,
                                  SIGXFSZ, SIGSYS,  SIGTRAP, SIGVTALRM, SIGPROF, SIGSTKFLT};

void WriteBytes(int fd, const char* bytes, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = write(fd, bytes + done, length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

// Sets the terminal from a handler. A process the shell has put in the
// background is stopped by SIGTTOU when it sets the terminal; ignoring the
// signal lets the change go through. Async-signal-safe: write(2),
// tcsetattr(3) and sigaction(2) only.
void SetTerminal(const char* bytes, std::size_t length, const termios& settings) {
  RestoreState& state = State();
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous {};
  sigaction(SIGTTOU, &ignore, &previous);
  WriteBytes(state.fd, bytes, length);
  tcsetattr(state.fd, TCSAFLUSH, &settings);
  sigaction(SIGTTOU, &previous, nullptr);
}

void RestoreFromAnywhere() {
  RestoreState& state = State();
  if (!state.armed.exchange(false)) return;
  SetTerminal(state.reset, state.resetLength, state.saved);
}

// Restore, then die of the same signal with its default action, so that the
// parent sees the true cause (and a crash still leaves its core file).
// Async-signal-safe; errno is the interrupted code's.
void WakeTheWait() {
  const int savedErrno = errno;
  const int fd = State().wakeWrite;
  if (fd >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);  // a full pipe is awake already
  }
  errno = savedErrno;
}

void OnFatalSignal(int signalNumber) {
  RestoreFromAnywhere();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signalNumber, &fallback, nullptr);
  raise(signalNumber);
}

void OnStop(int);

void InstallStopHandler() {
  struct sigaction stop {};
  stop.sa_handler = OnStop;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
}

// CTRL-Z: the user's terminal back, stop as the default action would; when
// `fg` continues the process, raw mode and the program's screen come back.
void OnStop(int) {
  RestoreState& state = State();
  const bool wasArmed = state.armed.exchange(false);
  if (wasArmed) SetTerminal(state.reset, state.resetLength, state.saved);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGTSTP, &fallback, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(SIGTSTP);
  // Continued.
  InstallStopHandler();
  if (wasArmed) {
    SetTerminal(state.enter, state.enterLength, state.raw);
    state.armed = true;
    state.continued = 1;
    WakeTheWait();
  }
}

// Continued after a stop that could not be caught (SIGSTOP): the shell may
// have put its own settings on the terminal meanwhile.
void OnContinue(int) {
  RestoreState& state = State();
  if (!state.armed) return;
  SetTerminal(state.enter, state.enterLength, state.raw);
  state.continued = 1;
  WakeTheWait();
}

void OnResize(int) {
  State().resized = 1;
  WakeTheWait();
}

void InstallHandlers() {
  RestoreState& state = State();
  if (state.handlersInstalled) return;
  state.handlersInstalled = true;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    state.wakeRead = ends[0];
    state.wakeWrite = ends[1];
  }
  for (int signalNumber : kEndingSignals) {
    struct sigaction current {};
    if (sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
  }
  InstallStopHandler();
  struct sigaction continued {};
  continued.sa_handler = OnContinue;
  sigemptyset(&continued.sa_mask);
  // A continue from our own stop handler is handled there.
  sigaddset(&continued.sa_mask, SIGTSTP);
  sigaction(SIGCONT, &continued, nullptr);
  // No SA_RESTART: a resize interrupts the wait for keys, so it is redrawn at once.
  struct sigaction resize {};
  resize.sa_handler = OnResize;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, nullptr);
  std::atexit(RestoreFromAnywhere);
}

void Keep(char* into, std::size_t capacity, std::size_t& length, std::string_view bytes) {
  length = std::min(bytes.size(), capacity);
  std::memcpy(into, bytes.data(), length);
}

}  // namespace

void ArmTerminalRestore(int fd, const termios& saved, std::string_view resetBytes, const termios& raw,
                        std::string_view enterBytes) {
  RestoreState& state = State();
  state.armed = false;
  state.fd = fd;
  state.saved = saved;
  state.raw = raw;
  Keep(state.reset, sizeof state.reset, state.resetLength, resetBytes);
  Keep(state.enter, sizeof state.enter, state.enterLength, enterBytes);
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

int SignalWakeFd() { return State().wakeRead; }

void DrainSignalWake() {
  const int fd = State().wakeRead;
  if (fd < 0) return;
  char bytes[64];
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
}

bool TakeContinueSignal() {
  RestoreState& state = State();
  if (state.continued == 0) return false;
  state.continued = 0;
  return true;
}

}  // namespace kalviro::platform
