// The program on a real pseudo-terminal under a job-control parent: whatever
// signal ends it, and a stop with CTRL-Z, leave the terminal as `stty -a`
// showed it before; `fg` gives the program its raw mode and screen back.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include "platform/frontends/program_on_terminal.h"
#include "platform/temp_directory.h"

namespace kalviro::platform {
namespace {

using testing::ProgramOnTerminal;

std::vector<std::string> Arguments(const kalviro::testing::TempDirectory& work) {
  return {KALVIRO_BINARY, "--terminal", "--dir", work.path().string()};
}

bool ScreenUp(const std::string& output) { return output.find("\x1b[?1049h") != std::string::npos; }

std::function<bool(const std::string&)> Contains(std::string bytes) {
  return [bytes](const std::string& output) { return output.find(bytes) != std::string::npos; };
}

struct SignalCase {
  int number;
  const char* name;
};

void ExpectSignalEndsAndRestores(const SignalCase& c) {
  SCOPED_TRACE(c.name);
  kalviro::testing::TempDirectory work;
  ProgramOnTerminal terminal(Arguments(work), 80, 25);
  ASSERT_TRUE(terminal.Started());
  const std::string before = terminal.SttyBeforeStart();
  ASSERT_NE(before.find("icanon"), std::string::npos) << before;
  ASSERT_TRUE(terminal.WaitForOutput(ScreenUp));
  ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.Raw(); }));
  kill(terminal.Pid(), c.number);
  const int status = terminal.NextStatus();
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), c.number);
  EXPECT_EQ(terminal.Stty(), before);
  // The reader of the terminal may not have taken the program's last bytes yet.
  EXPECT_TRUE(terminal.WaitForOutput(Contains("\x1b[?25h"))) << "cursor left hidden";
  EXPECT_TRUE(terminal.WaitForOutput(Contains("\x1b[?1049l"))) << "alternate screen left on";
}

TEST(TerminalSignals, EveryEndingSignalLeavesTheTerminalAsItWas) {
  const SignalCase cases[] = {{SIGUSR1, "USR1"}, {SIGUSR2, "USR2"}, {SIGPIPE, "PIPE"}, {SIGALRM, "ALRM"},
                              {SIGXCPU, "XCPU"}, {SIGXFSZ, "XFSZ"}, {SIGSYS, "SYS"},   {SIGTRAP, "TRAP"},
                              {SIGTERM, "TERM"}, {SIGHUP, "HUP"},   {SIGINT, "INT"},   {SIGSEGV, "SEGV"}};
  for (const SignalCase& c : cases) ExpectSignalEndsAndRestores(c);
}

// The tests run under nohup (SIGHUP ignored) or by a runner that blocks a
// signal: the program on the terminal is still started as a login session
// would start it, so its signals end it as they should.
TEST(TerminalSignals, SignalsIgnoredOrBlockedByTheTestRunStillEndTheProgram) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previousHup {};
  sigaction(SIGHUP, &ignore, &previousHup);
  sigset_t blocked;
  sigset_t previousMask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  sigprocmask(SIG_BLOCK, &blocked, &previousMask);
  for (const SignalCase& c : {SignalCase{SIGHUP, "HUP"}, SignalCase{SIGUSR1, "USR1"}}) ExpectSignalEndsAndRestores(c);
  sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  sigaction(SIGHUP, &previousHup, nullptr);
}

TEST(TerminalSignals, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  kalviro::testing::TempDirectory work;
  ProgramOnTerminal terminal(Arguments(work), 80, 25);
  ASSERT_TRUE(terminal.Started());
  const std::string before = terminal.SttyBeforeStart();
  ASSERT_TRUE(terminal.WaitForOutput(ScreenUp));
  ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.Raw(); }));
  const std::string raw = terminal.Stty();
  ASSERT_NE(raw, before);

  terminal.Type("\x1a");  // CTRL-Z, as the user's suspend key
  int status = terminal.NextStatus();
  ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
  EXPECT_EQ(terminal.Stty(), before);
  EXPECT_TRUE(terminal.WaitForOutput(Contains("\x1b[?1049l")));
  const std::size_t stoppedAt = terminal.Output().size();

  kill(terminal.Pid(), SIGCONT);  // `fg`
  status = terminal.NextStatus();
  ASSERT_TRUE(WIFCONTINUED(status)) << "status " << status;
  ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.Raw(); }));
  EXPECT_EQ(terminal.Stty(), raw);
  // The screen comes back whole: the alternate screen again, cleared, redrawn.
  ASSERT_TRUE(terminal.WaitForOutput([&](const std::string& out) {
    return out.find("\x1b[2J", stoppedAt) != std::string::npos && out.size() > stoppedAt + 200;
  }));
  EXPECT_NE(terminal.Output().find("\x1b[?1049h", stoppedAt), std::string::npos);

  // A stop from outside (kill -TSTP) is the same.
  kill(terminal.Pid(), SIGTSTP);
  status = terminal.NextStatus();
  ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
  EXPECT_EQ(terminal.Stty(), before);
  kill(terminal.Pid(), SIGCONT);
  ASSERT_TRUE(WIFCONTINUED(terminal.NextStatus()));
  ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.Raw(); }));

  kill(terminal.Pid(), SIGTERM);
  status = terminal.NextStatus();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(terminal.Stty(), before);
}

}  // namespace
}  // namespace kalviro::platform

namespace kalviro::platform {
namespace {

TEST(TerminalSignals, AResizeRedrawsAtOnce) {
  kalviro::testing::TempDirectory work;
  ProgramOnTerminal terminal(Arguments(work), 80, 24, {}, {"KALVIRO_GRAPHICS=braille"});
  ASSERT_TRUE(terminal.Started());
  ASSERT_TRUE(terminal.WaitForOutput(ScreenUp));
  ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.Raw(); }));
  // Well before the title screen's next second: the redraw is the resize's.
  ASSERT_TRUE(terminal.WaitForOutput([](const std::string& out) { return out.find("\x1b[2J") != std::string::npos; }));
  const std::size_t before = terminal.Output().size();
  terminal.Resize(100, 40);  // the terminal sends the program SIGWINCH
  EXPECT_TRUE(terminal.WaitForOutput(
      [&](const std::string& out) { return out.find("\x1b[2J", before) != std::string::npos; }, 0.5))
      << "no full redraw within half a second of the resize";
  kill(terminal.Pid(), SIGTERM);
  EXPECT_TRUE(WIFSIGNALED(terminal.NextStatus()));
}

}  // namespace
}  // namespace kalviro::platform
