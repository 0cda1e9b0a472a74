/*
 * Carries commands and answers over one non-blocking TCP socket, with poll doing the waiting.
 * SetTarget turns the name into stored addresses; Exchange opens a connection from them if none is
 * open, sends the line and gathers answer lines through pending_. Deadlines are absolute
 * steady-clock times, so retries share one allowance instead of restarting it. A send or receive
 * that fails goes through Close, which drops the socket and the unread bytes together.
 */
#include "platform/daemon_link.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace kalviro::platform {

namespace {

constexpr int kLargestPort = 65535;
constexpr std::size_t kLongestReply = 4096;  // no answer of the protocol is this long

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Rounded up, so a remainder under a millisecond still waits: 0.0004 s gives 1 and 0.25 s gives
// 251. A passed deadline gives 0, which makes poll check once without blocking.
int MillisecondsLeft(double deadline) {
  const double left = deadline - Now();
  return left <= 0.0 ? 0 : static_cast<int>(left * 1000.0) + 1;
}

// Waits until the socket is ready for the events or the deadline passes.
bool WaitFor(int fd, short events, double deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, MillisecondsLeft(deadline));
    // An error or hang-up also counts as ready; the caller's next socket call finds out which it
    // was.
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return false;
  }
}

}  // namespace

// "[::1]:4532" gives "::1" and 4532. Without brackets a second colon is refused, since the port
// could not be told from the address.
bool SplitHostPort(const std::string& text, std::string& host, int& port) {
  std::string h;
  std::string p;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find("]:");
    if (close == std::string::npos) return false;
    h = text.substr(1, close - 1);
    p = text.substr(close + 2);
  } else {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || text.find(':') != colon) return false;
    h = text.substr(0, colon);
    p = text.substr(colon + 1);
  }
  // At most five digits reach stoi, so it cannot overflow; 99999 gets through here and fails the
  // range check below.
  if (h.empty() || p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) return false;
  const int value = std::stoi(p);
  if (value < 1 || value > kLargestPort) return false;
  host = h;
  port = value;
  return true;
}

void DaemonLink::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pending_.clear();
}

void DaemonLink::SetTarget(std::string host, int port) {
  Close();
  addresses_.clear();
  lookupError_.clear();
  if (host.empty()) return;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int lookup = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (lookup != 0) {
    lookupError_ = std::string("unknown host (") + ::gai_strerror(lookup) + ")";
    return;
  }
  for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(a->ai_addr);
    // The address bytes are copied because freeaddrinfo releases the list below.
    addresses_.push_back({a->ai_family, a->ai_protocol, std::vector<unsigned char>(bytes, bytes + a->ai_addrlen)});
  }
  ::freeaddrinfo(found);
}

// Tries the addresses in order under one shared deadline. When none connects, error holds the
// reason of the last one tried.
bool DaemonLink::Connect(double wait, std::string& error) {
  const double deadline = Now() + wait;
  error = lookupError_.empty() ? "no address" : lookupError_;
  for (const Address& a : addresses_) {
    const int fd = ::socket(a.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, a.protocol);
    if (fd < 0) {
      error = std::strerror(errno);
      continue;
    }
    const auto* address = reinterpret_cast<const sockaddr*>(a.bytes.data());
    int status = ::connect(fd, address, static_cast<socklen_t>(a.bytes.size())) == 0 ? 0 : errno;
    if (status == EINPROGRESS) {
      if (WaitFor(fd, POLLOUT, deadline)) {
        // Writable only means the attempt has ended; SO_ERROR tells whether it succeeded.
        socklen_t length = sizeof status;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &status, &length) != 0) status = errno;
      } else {
        status = ETIMEDOUT;
      }
    }
    if (status == 0) {
      fd_ = fd;
      return true;
    }
    error = std::strerror(status);
    ::close(fd);
  }
  return false;
}

DaemonReply DaemonLink::Exchange(const std::string& command, int replyLines, double connectWait, double replyWait) {
  DaemonReply reply;
  if (fd_ < 0 && !Connect(connectWait, reply.error)) return reply;
  // Counted from after connecting, and shared by sending and receiving.
  const double deadline = Now() + replyWait;
  const std::string line = command + "\n";
  std::size_t sent = 0;
  while (sent < line.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a SIGPIPE
    // that could end the program.
    const ssize_t n = ::send(fd_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd_, POLLOUT, deadline)) {
      continue;
    } else {
      reply.error = n < 0 && errno != EAGAIN && errno != EWOULDBLOCK ? std::strerror(errno) : "no answer";
      Close();
      return reply;
    }
  }
  while (static_cast<int>(reply.lines.size()) < replyLines) {
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string text = pending_.substr(0, end);
      if (!text.empty() && text.back() == '\r') text.pop_back();
      reply.lines.push_back(std::move(text));
      pending_.erase(0, end + 1);
      continue;
    }
    // Reached only when pending_ holds no line end, so the limit applies to a single unfinished
    // line.
    if (pending_.size() > kLongestReply) {
      reply.error = "answer too long";
      Close();
      return reply;
    }
    if (!WaitFor(fd_, POLLIN, deadline)) {
      reply.error = "no answer";
      Close();
      return reply;
    }
    char buffer[512];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      pending_.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      reply.error = "connection closed";
      Close();
      // An interruption or a wake-up without data goes round again, still under the same deadline.
      return reply;
    } else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      reply.error = std::strerror(errno);
      Close();
      return reply;
    }
  }
  reply.ok = true;
  return reply;
}

}  // namespace kalviro::platform
