#pragma once
// The rig and rotator control daemons of the radio-control library, started
// by a test on a free loopback port (their dummy rig and rotator, model 1),
// and a small client to ask them what they were told.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/child_process.h"
#include "platform/daemon_link.h"

namespace kalviro::testing {

// A port nothing listens on at the moment.
inline int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

class ControlDaemon {
 public:
  // program: "rigctld" or "rotctld".
  explicit ControlDaemon(std::string program) : program_(std::move(program)), port_(FreeLoopbackPort()) {}
  ~ControlDaemon() { Stop(); }
  ControlDaemon(const ControlDaemon&) = delete;
  ControlDaemon& operator=(const ControlDaemon&) = delete;

  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

  // Starts it and waits until it answers; false when it cannot be started.
  bool Start() {
    platform::ChildOptions options;
    options.quietOutput = true;
    const platform::StartedChild child =
        platform::StartChild({program_, "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port_)}, options);
    pid_ = child.pid;
    if (pid_ < 0) return false;
    for (int i = 0; i < 100; ++i) {
      if (Ask(program_ == "rigctld" ? "f" : "p", program_ == "rigctld" ? 1 : 2).ok) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return false;
  }
  void Kill() { Stop(); }
  void Pause() { ::kill(pid_, SIGSTOP); }
  void Continue() { ::kill(pid_, SIGCONT); }

  // A question on the test's own connection. The dummy daemons now and then
  // reset a connection that has just been opened; a question is asked again
  // once on a fresh one.
  platform::DaemonReply Ask(const std::string& command, int lines) {
    platform::DaemonReply reply = asker_.Exchange(command, lines, 0.5, 1.0);
    if (!reply.ok) reply = asker_.Exchange(command, lines, 0.5, 1.0);
    return reply;
  }

 private:
  void Stop() {
    asker_.Close();
    if (pid_ < 0) return;
    ::kill(pid_, SIGCONT);
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  std::string program_;
  int port_;
  int pid_ = -1;
  platform::DaemonLink asker_{"127.0.0.1", port_};
};

// Fails the test (not skips it) when the daemons are missing: the project's
// install step provides them.
#define KALVIRO_START_DAEMON(daemon)                                                                   \
  ASSERT_TRUE((daemon).Start()) << "cannot start the control daemon; install libhamlib-utils "        \
                                   "(tools/install-deps.sh)"

}  // namespace kalviro::testing
