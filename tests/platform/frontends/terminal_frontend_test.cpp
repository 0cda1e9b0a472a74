// The terminal frontend on a pseudo-terminal: raw mode and its undoing, keys
// through Pump (the lone ESC within one call), the screen on the terminal.
#include "platform/frontends/terminal/terminal_frontend.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/platform.h"

namespace kalviro::platform {
namespace {

struct PseudoTerminal {
  int master = -1;
  int slave = -1;
  PseudoTerminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    const char* name = ptsname(master);
    if (name) slave = open(name, O_RDWR | O_NOCTTY);
    fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~PseudoTerminal() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  void Type(std::string_view bytes) const { ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  // What the program sent to the terminal so far.
  std::string Drain() const {
    std::string out;
    char buffer[65536];
    for (;;) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }
  tcflag_t LocalFlags() const {
    termios t{};
    tcgetattr(slave, &t);
    return t.c_lflag;
  }
};

std::unique_ptr<Clock> TestClock() { return std::make_unique<VirtualClock>(LocalInstant{{2026, 12, 23}, 3600.0}); }

TEST(TerminalFrontend, RefusesWhatIsNotATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string error;
  EXPECT_EQ(MakeTerminalFrontendOn(fds[0], fds[1], &error), nullptr);
  EXPECT_FALSE(error.empty());
  close(fds[0]);
  close(fds[1]);
}

TEST(TerminalFrontend, RawWhileRunningAndRestoredAfterwards) {
  PseudoTerminal pty;
  if (pty.master < 0) GTEST_SKIP() << "this machine offers no pseudo-terminals";
  ASSERT_GE(pty.slave, 0);
  const tcflag_t before = pty.LocalFlags();
  ASSERT_TRUE(before & ICANON);
  {
    std::string error;
    auto frontend = MakeTerminalFrontendOn(pty.slave, pty.slave, &error);
    ASSERT_NE(frontend, nullptr) << error;
    EXPECT_EQ(pty.LocalFlags() & (ICANON | ECHO), 0u);
    termios raw{};
    tcgetattr(pty.slave, &raw);
    EXPECT_EQ(raw.c_cc[VINTR], _POSIX_VDISABLE);  // CTRL-C is a key
    EXPECT_EQ(raw.c_cc[VQUIT], _POSIX_VDISABLE);
    EXPECT_NE(pty.Drain().find("\x1b[?1049h"), std::string::npos);  // alternate screen

    frontend->Suspend();
    EXPECT_EQ(pty.LocalFlags(), before);
    EXPECT_NE(pty.Drain().find("\x1b[?1049l"), std::string::npos);
    frontend->Resume();
    EXPECT_EQ(pty.LocalFlags() & (ICANON | ECHO), 0u);
  }
  EXPECT_EQ(pty.LocalFlags(), before);
  const std::string last = pty.Drain();
  EXPECT_NE(last.find("\x1b[?25h"), std::string::npos);
  EXPECT_NE(last.find("\x1b[?1049l"), std::string::npos);
}

// A terminal frontend on a fresh pseudo-terminal, with a platform attached.
class TerminalOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    if (pty.master < 0) GTEST_SKIP() << "this machine offers no pseudo-terminals";
    ASSERT_GE(pty.slave, 0);
    std::string error;
    frontend = MakeTerminalFrontendOn(pty.slave, pty.slave, &error);
    ASSERT_NE(frontend, nullptr) << error;
    platform.AttachFrontend(frontend.get());
  }
  PseudoTerminal pty;
  std::unique_ptr<Frontend> frontend;
  Platform platform{TestClock(), "."};
};

TEST_F(TerminalOnPty, PumpPresentsTheScreenAndDeliversKeys) {
  pty.Drain();

  platform.screen.Locate(3, 4);
  platform.screen.Print("Kalviro");
  frontend->Pump(platform, 0);
  EXPECT_NE(pty.Drain().find("Kalviro"), std::string::npos);
  frontend->Pump(platform, 0);
  EXPECT_EQ(pty.Drain(), "");  // nothing changed, nothing sent

  pty.Type("\x1b[21;2~a\r");
  frontend->Pump(platform, 100);
  EXPECT_EQ(platform.PollKey(), keys::kShiftF10);
  EXPECT_EQ(platform.PollKey(), "a");
  EXPECT_EQ(platform.PollKey(), keys::kEnter);

  // A lone ESC is the ESC key by the end of the same call, after a short wait.
  pty.Type("\x1b");
  const auto start = std::chrono::steady_clock::now();
  frontend->Pump(platform, 500);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(platform.PollKey(), keys::kEscape);
  EXPECT_LT(elapsed, std::chrono::milliseconds(400));

  // With nothing typed, the call waits about as long as it was allowed.
  const auto idleStart = std::chrono::steady_clock::now();
  frontend->Pump(platform, 50);
  const auto idle = std::chrono::steady_clock::now() - idleStart;
  EXPECT_GE(idle, std::chrono::milliseconds(45));
  EXPECT_EQ(platform.PollKey(), "");
}

// The display sleeps up to a second in one call; what it waits for must end
// the sleep at once. A resize signalled to another thread of the process does
// not interrupt this thread's wait: only the signal's wake-up can end it.
TEST_F(TerminalOnPty, ALongWaitEndsAtOnceOnAKeyOrAResize) {
  constexpr int kLongWaitMs = 5000;
  const auto timed = [&](auto&& meanwhile) {
    std::thread other(meanwhile);
    const auto start = std::chrono::steady_clock::now();
    frontend->Pump(platform, kLongWaitMs);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    other.join();
    return elapsed;
  };
  frontend->Pump(platform, 0);
  pty.Drain();
  const auto keyWait = timed([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pty.Type("k");
  });
  EXPECT_LT(keyWait, std::chrono::milliseconds(kLongWaitMs / 2));
  EXPECT_EQ(platform.PollKey(), "k");

  platform.screen.Print("Before the resize");
  frontend->Pump(platform, 0);
  pty.Drain();
  const auto resizeWait = timed([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pthread_kill(pthread_self(), SIGWINCH);
  });
  EXPECT_LT(resizeWait, std::chrono::milliseconds(kLongWaitMs / 2));
  // And the resize was answered: the whole screen again.
  EXPECT_NE(pty.Drain().find("Before the resize"), std::string::npos);
}

TEST_F(TerminalOnPty, TerminalThatGoesAwayEndsTheProgram) {
  frontend->Pump(platform, 0);
  close(pty.master);  // the terminal window was closed
  pty.master = -1;
  EXPECT_THROW(frontend->Pump(platform, 1000), ExitRequest);
}

TEST_F(TerminalOnPty, TuneRingsTheBellOnceAndRestsAreSilent) {
  pty.Drain();
  Tune tune;
  tune.notes = {{523.25, 0.125, 0.11}, {0.0, 0.125, 0.0}, {659.25, 0.125, 0.11}};
  frontend->PlayTune(tune);
  EXPECT_EQ(pty.Drain(), "\a");
  Tune rests;
  rests.notes = {{0.0, 0.5, 0.0}};
  frontend->PlayTune(rests);
  frontend->PlayTune(Tune{});
  EXPECT_EQ(pty.Drain(), "");
}

TEST_F(TerminalOnPty, ResumeRepaintsEverything) {
  platform.screen.Print("Before the shell");
  frontend->Pump(platform, 0);
  frontend->Suspend();
  frontend->Resume();
  pty.Drain();
  frontend->Pump(platform, 0);
  EXPECT_NE(pty.Drain().find("Before the shell"), std::string::npos);
}

}  // namespace
}  // namespace kalviro::platform
