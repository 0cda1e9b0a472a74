#include "platform/processes.h"

#include <signal.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/child_process.h"
#include "platform/frontend.h"
#include "platform/terminal_window.h"

namespace kalviro::platform {

namespace {

// While an outside program has the terminal, CTRL-C and CTRL-\ are meant for
// it: we ignore them until it ends, as the C library's system() does.
class TerminalSignalsIgnored {
 public:
  TerminalSignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
  }
  ~TerminalSignalsIgnored() {
    sigaction(SIGINT, &savedInt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
  }
  TerminalSignalsIgnored(const TerminalSignalsIgnored&) = delete;
  TerminalSignalsIgnored& operator=(const TerminalSignalsIgnored&) = delete;

 private:
  struct sigaction savedInt_ {};
  struct sigaction savedQuit_ {};
};

// The frontend gives the terminal up for the run and takes it back on every way out.
class TerminalHandedOver {
 public:
  explicit TerminalHandedOver(Frontend* frontend) : frontend_(frontend) {
    if (frontend_ != nullptr) frontend_->Suspend();
  }
  ~TerminalHandedOver() {
    if (frontend_ != nullptr) frontend_->Resume();
  }
  TerminalHandedOver(const TerminalHandedOver&) = delete;
  TerminalHandedOver& operator=(const TerminalHandedOver&) = delete;

 private:
  Frontend* frontend_;
};

}  // namespace

RunResult Processes::Run(const std::vector<std::string>& argv, const std::string& directory) {
  RunResult result;
  const bool inWindow = frontend_ != nullptr && frontend_->Has(Feature::OwnWindow);
  std::vector<std::string> command = argv;
  // Started from a desktop launcher, we have no terminal to hand over: the
  // program gets a terminal window of its own.
  if (inWindow && !StartedFromATerminal()) {
    TerminalCommand inTerminal = InTerminalWindow(argv);
    if (inTerminal.argv.empty()) {
      result.error = inTerminal.error;
      return result;
    }
    command = std::move(inTerminal.argv);
  }
  TerminalHandedOver handover(frontend_);
  TerminalSignalsIgnored signalsForTheChild;
  ChildOptions options;
  options.directory = directory;
  const StartedChild child = StartChild(command, options);
  if (child.pid < 0) {
    result.error = child.error;
    return result;
  }
  result.started = true;
  result.exitStatus = inWindow ? WaitLookingAfterTheWindow(child.pid) : WaitForChild(child.pid);
  return result;
}

int Processes::WaitLookingAfterTheWindow(int pid) {
  // The window system takes a window that does not answer for a hung one.
  constexpr int kAnswerEveryMs = 50;
  for (;;) {
    if (const std::optional<int> status = EndedChild(pid)) return *status;
    frontend_->WhileProgramRuns(kAnswerEveryMs);
  }
}

RunResult Processes::RunShell(const std::string& directory) {
  constexpr const char* kFallbackShell = "/bin/sh";
  const char* shell = std::getenv("SHELL");
  if (shell != nullptr && *shell != '\0') {
    RunResult result = Run({shell}, directory);
    // A $SHELL that cannot start still leaves the user a shell.
    if (result.started || std::string(shell) == kFallbackShell) return result;
  }
  return Run({kFallbackShell}, directory);
}

}  // namespace kalviro::platform
