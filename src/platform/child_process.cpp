#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kalviro::platform {

namespace {

// What the child reports through the status pipe when it cannot go on.
struct ChildFailure {
  int step = 0;  // kStep... below
  int error = 0;
};
constexpr int kStepDirectory = 1;
constexpr int kStepInput = 2;
constexpr int kStepExec = 3;

// Only async-signal-safe calls from here on: the child of a fork.
[[noreturn]] void RunChild(char* const* argv, const char* directory, int stdinFd, bool quietOutput, int statusFd) {
  const auto fail = [statusFd](int step) {
    const ChildFailure failure{step, errno};
    [[maybe_unused]] const ssize_t n = ::write(statusFd, &failure, sizeof failure);
    ::_exit(127);
  };
  // The child starts with ordinary signal handling whatever ours is.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::signal(SIGINT, SIG_DFL);
  ::signal(SIGQUIT, SIG_DFL);
  ::signal(SIGPIPE, SIG_DFL);
  if (directory != nullptr && ::chdir(directory) != 0) fail(kStepDirectory);
  if (stdinFd >= 0 && ::dup2(stdinFd, STDIN_FILENO) < 0) fail(kStepInput);
  if (quietOutput) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
  }
  ::execvp(argv[0], argv);
  fail(kStepExec);
  ::_exit(127);
}

}  // namespace

StartedChild StartChild(const std::vector<std::string>& argv, const ChildOptions& options) {
  StartedChild started;
  if (argv.empty() || argv.front().empty()) {
    started.error = "no program given";
    return started;
  }
  // Everything the child needs is prepared before the fork.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const char* directory = options.directory.empty() ? nullptr : options.directory.c_str();

  int status[2];
  if (::pipe2(status, O_CLOEXEC) != 0) {
    started.error = std::strerror(errno);
    return started;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    started.error = std::strerror(errno);
    ::close(status[0]);
    ::close(status[1]);
    return started;
  }
  if (pid == 0) {
    ::close(status[0]);
    RunChild(args.data(), directory, options.stdinFd, options.quietOutput, status[1]);
  }
  ::close(status[1]);
  // The pipe closes unread when exec succeeds; a report means it never ran.
  ChildFailure failure;
  ssize_t n;
  do {
    n = ::read(status[0], &failure, sizeof failure);
  } while (n < 0 && errno == EINTR);
  ::close(status[0]);
  if (n == static_cast<ssize_t>(sizeof failure)) {
    WaitForChild(pid);
    const std::string reason = std::strerror(failure.error);
    if (failure.step == kStepDirectory) {
      started.error = "cannot change to " + options.directory + ": " + reason;
    } else if (failure.step == kStepInput) {
      started.error = "cannot connect the input of " + argv.front() + ": " + reason;
    } else {
      started.error = "cannot start " + argv.front() + ": " + reason;
    }
    return started;
  }
  started.pid = pid;
  return started;
}

namespace {

int StatusNumber(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// The child's status if it has ended by the deadline (polling, since waitpid
// itself has no timeout).
std::optional<int> PollChildFor(int pid, double seconds) {
  constexpr long kPollIntervalNs = 10'000'000;  // 10 ms
  const long polls = static_cast<long>(seconds * 1e9 / kPollIntervalNs) + 1;
  for (long i = 0; i < polls; ++i) {
    if (auto status = EndedChild(pid)) return status;
    const timespec pause{0, kPollIntervalNs};
    ::nanosleep(&pause, nullptr);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> EndedChild(int pid) {
  int status = 0;
  pid_t done;
  do {
    done = ::waitpid(pid, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == pid) return StatusNumber(status);
  if (done < 0) return -1;  // not ours to wait for (any more)
  return std::nullopt;
}

int WaitForChild(int pid) {
  int status = 0;
  for (;;) {
    if (::waitpid(pid, &status, 0) >= 0) break;
    if (errno != EINTR) return -1;
  }
  return StatusNumber(status);
}

std::optional<int> WaitForChildWithin(int pid, double seconds) {
  if (auto status = PollChildFor(pid, seconds)) return status;
  constexpr double kGraceSeconds = 1.0;
  ::kill(pid, SIGTERM);
  if (PollChildFor(pid, kGraceSeconds)) return std::nullopt;
  ::kill(pid, SIGKILL);
  WaitForChild(pid);
  return std::nullopt;
}

}  // namespace kalviro::platform
