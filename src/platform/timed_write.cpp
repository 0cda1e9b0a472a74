/*
 * Pushes bytes into a descriptor that may stall, either waiting up to a limit without progress or
 * handing over just what fits now. Both functions switch the descriptor to non-blocking and leave
 * it that way, then loop over partial writes. A guard object holds SIGPIPE back during each call,
 * so a broken pipe comes back as an error number.
 */
#include "platform/timed_write.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

namespace kalviro::platform {

namespace {

double MonotonicNow() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Blocks SIGPIPE for the duration, and swallows one raised meanwhile, so a
// closed pipe shows as EPIPE.
class PipeSignalBlock {
 public:
  PipeSignalBlock() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &previous_);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE already pending here was raised before this call, so the destructor must leave it
    // for the caller.
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~PipeSignalBlock() {
    if (!wasPending_) {
      sigset_t pipe;
      sigemptyset(&pipe);
      sigaddset(&pipe, SIGPIPE);
      // A zero limit makes sigtimedwait return at once. The draining must come before the old mask
      // returns, or the signal would be delivered then.
      const timespec zero{};
      while (sigtimedwait(&pipe, nullptr, &zero) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  PipeSignalBlock(const PipeSignalBlock&) = delete;
  PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

 private:
  sigset_t previous_{};
  bool wasPending_ = false;
};

}  // namespace

int WriteWithTimeout(int fd, std::string_view data, double noProgressSeconds) {
  PipeSignalBlock noPipeSignal;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  double lastProgress = MonotonicNow();
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n > 0) {
      data.remove_prefix(static_cast<std::size_t>(n));
      lastProgress = MonotonicNow();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    // Counted from the last byte taken, so a slow device that keeps moving is not cut off.
    const double left = noProgressSeconds - (MonotonicNow() - lastProgress);
    if (left <= 0.0) return ETIMEDOUT;
    pollfd p{fd, POLLOUT, 0};
    // Rounded up: 0.4 ms left waits 1 ms, where truncation would give 0 and spin.
    const int waitMs = static_cast<int>(std::ceil(left * 1000.0));
    if (::poll(&p, 1, waitMs) < 0 && errno != EINTR) return errno;
  }
  return 0;
}

long WriteAvailable(int fd, std::string_view data) {
  PipeSignalBlock noPipeSignal;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  std::size_t taken = 0;
  while (taken < data.size()) {
    const ssize_t n = ::write(fd, data.data() + taken, data.size() - taken);
    if (n > 0) {
      taken += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return -errno;
    break;
  }
  return static_cast<long>(taken);
}

}  // namespace kalviro::platform
