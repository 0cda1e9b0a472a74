#pragma once
// The real program on a pseudo-terminal, in a session of its own with a
// job-control parent as a shell would give it: the tests can type, send
// signals, stop and continue it, read what it wrote and answer the
// terminal's queries as a real terminal would.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/frontends/pty_master.h"

namespace kalviro::platform::testing {

class ProgramOnTerminal {
 public:
  // Answers what the program asks the terminal: given the bytes just read,
  // the bytes to type back ("" for none).
  using Responder = PtyMaster::Responder;

  ProgramOnTerminal(const std::vector<std::string>& arguments, int columns, int rows, Responder responder = {},
                    std::vector<std::string> environment = {}) {
    if (!pty_.Opened()) return;
    Resize(columns, rows);
    beforeStart_ = Stty();
    int status[2];
    if (pipe(status) != 0) return;
    leader_ = fork();
    if (leader_ == 0) {
      close(status[0]);
      RunLeader(arguments, environment, status[1]);
    }
    close(status[1]);
    status_ = status[0];
    // The leader reports the program's id first.
    if (read(status_, &program_, sizeof program_) != sizeof program_) program_ = -1;
    pty_.StartReading(std::move(responder));
  }

  ~ProgramOnTerminal() {
    if (program_ > 0) kill(program_, SIGKILL);
    if (leader_ > 0) waitpid(leader_, nullptr, 0);
    pty_.StopReading();
    if (status_ >= 0) close(status_);
  }

  bool Started() const { return program_ > 0; }
  pid_t Pid() const { return program_; }
  const std::string& SlaveName() const { return pty_.SlaveName(); }

  std::string Output() { return pty_.Output(); }
  void Type(std::string_view bytes) const { pty_.Type(bytes); }
  // A new size, with cells of 8 x 16 pixels.
  void Resize(int columns, int rows) const { pty_.Resize(columns, rows); }

  // Waits until the condition on the output holds.
  bool WaitForOutput(const std::function<bool(const std::string&)>& condition, double seconds = 10.0) {
    return WaitUntil([&] { return condition(Output()); }, seconds);
  }
  bool WaitUntil(const std::function<bool()>& condition, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
  }

  // The terminal's settings as the program sees them.
  termios Settings() const {
    termios t{};
    const int fd = open(pty_.SlaveName().c_str(), O_RDWR | O_NOCTTY);
    if (fd >= 0) {
      tcgetattr(fd, &t);
      close(fd);
    }
    return t;
  }
  // What `stty -a` said before the program started.
  const std::string& SttyBeforeStart() const { return beforeStart_; }
  bool Raw() const { return (Settings().c_lflag & ICANON) == 0; }
  // What `stty -a` says about the terminal.
  std::string Stty() const {
    std::string out;
    FILE* pipe = popen(("stty -a -F " + pty_.SlaveName() + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buffer[1024];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
  }

  // The next change of the program's state as waitpid reports it, or -1 when
  // none came in time.
  int NextStatus(double seconds = 10.0) {
    pollfd watch{status_, POLLIN, 0};
    if (poll(&watch, 1, static_cast<int>(seconds * 1000)) <= 0) return -1;
    int status = 0;
    if (read(status_, &status, sizeof status) != sizeof status) return -1;
    if (WIFEXITED(status) || WIFSIGNALED(status)) program_ = -1;
    return status;
  }

 private:
  // A shell's part: the session and the terminal, the program in a process
  // group of its own in the foreground, its stops and ends reported.
  [[noreturn]] void RunLeader(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                              int report) {
    setsid();
    const int slave = open(pty_.SlaveName().c_str(), O_RDWR);
    if (slave < 0) _exit(126);
    ioctl(slave, TIOCSCTTY, 0);
    signal(SIGTTOU, SIG_IGN);
    const pid_t program = fork();
    if (program == 0) {
      setpgid(0, 0);
      tcsetpgrp(slave, getpid());
      // A login session's program starts with every signal at its default and
      // none blocked, whatever the test run inherited (nohup ignores SIGHUP,
      // a runner may block or ignore others): the program keeps an ignored
      // signal ignored, as it should, and the test would see nothing.
      for (int number = 1; number < NSIG; ++number) signal(number, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      dup2(slave, 0);
      dup2(slave, 1);
      dup2(slave, 2);
      if (slave > 2) close(slave);
      close(report);
      for (const std::string& assignment : environment) putenv(const_cast<char*>(assignment.c_str()));
      std::vector<char*> argv;
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    setpgid(program, program);
    if (write(report, &program, sizeof program) < 0) _exit(1);
    for (;;) {
      int status = 0;
      if (waitpid(program, &status, WUNTRACED | WCONTINUED) < 0) _exit(0);
      if (write(report, &status, sizeof status) < 0) _exit(1);
      if (WIFEXITED(status) || WIFSIGNALED(status)) _exit(0);
    }
  }

  PtyMaster pty_;
  int status_ = -1;
  std::string beforeStart_;
  pid_t leader_ = -1;
  pid_t program_ = -1;
};

}  // namespace kalviro::platform::testing
