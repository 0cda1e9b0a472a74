#include "platform/processes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/child_process.h"
#include "platform/frontend.h"
#include "platform/scoped_env.h"
#include "platform/temp_directory.h"

namespace kalviro::platform {
namespace {

using kalviro::testing::ScopedEnv;
using kalviro::testing::TempDirectory;

// Notes the hand-over and whether the program had already run at each step.
class HandoverFrontend : public Frontend {
 public:
  explicit HandoverFrontend(std::filesystem::path marker) : marker_(std::move(marker)) {}
  void Pump(Platform&, int) override {}
  void Suspend() override { log += std::filesystem::exists(marker_) ? "S+" : "S-"; }
  void Resume() override { log += std::filesystem::exists(marker_) ? "R+" : "R-"; }
  std::string log;

 private:
  std::filesystem::path marker_;
};

// Our standard input replaced by /dev/null for a while, so an interactive shell
// started by a test ends at once instead of waiting for a person.
class NoStandardInput {
 public:
  NoStandardInput() : saved_(dup(STDIN_FILENO)) {
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    close(null);
  }
  ~NoStandardInput() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }
  NoStandardInput(const NoStandardInput&) = delete;
  NoStandardInput& operator=(const NoStandardInput&) = delete;

 private:
  int saved_;
};

TEST(Processes, RunsTheArgumentVectorInTheDirectoryAndReportsItsStatus) {
  TempDirectory dir;
  std::filesystem::create_directory(dir.path() / "TRAK");
  Processes processes;
  HandoverFrontend frontend(dir.path() / "TRAK" / "where.txt");
  processes.Attach(&frontend);
  const RunResult r = processes.Run({"/bin/sh", "-c", "pwd > where.txt; exit 3"}, dir / "TRAK");
  EXPECT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exitStatus, 3);
  EXPECT_EQ(dir.Get("TRAK/where.txt"), std::filesystem::canonical(dir.path() / "TRAK").string() + "\n");
  EXPECT_EQ(frontend.log, "S-R+");  // handed over before it ran, taken back after
}

TEST(Processes, ArgumentsReachTheProgramAsTheyStand) {
  TempDirectory dir;
  Processes processes;
  // Blanks, quotes, "$", ";" and an empty argument: none is interpreted.
  const RunResult r = processes.Run(
      {"sh", "-c", "printf '[%s]' \"$@\" > args.txt", "sh", "a b", "$HOME", "it's; rm -rf x", "", "*"},
      dir.path().string());
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(dir.Get("args.txt"), "[a b][$HOME][it's; rm -rf x][][*]");
}

TEST(Processes, ReportsWhyAProgramCouldNotStart) {
  TempDirectory dir;
  dir.Put("TRAKSTAR.BAT", "not executable");
  chmod((dir / "TRAKSTAR.BAT").c_str(), 0644);  // without an x bit not even the superuser runs it
  struct Case {
    const char* what;
    std::vector<std::string> argv;
    std::string directory;
    std::string errorHas;
  };
  const Case cases[] = {
      {"missing program", {"/nonexistent/TRAKSTAR"}, dir.path().string(), "TRAKSTAR"},
      {"not on the path", {"kalviro-no-such-program-x"}, dir.path().string(), "kalviro-no-such-program-x"},
      {"not executable", {dir / "TRAKSTAR.BAT"}, dir.path().string(), "Permission denied"},
      {"missing directory", {"/bin/true"}, dir / "nodir", "nodir"},
      {"empty vector", {}, dir.path().string(), "no program"},
  };
  for (const auto& c : cases) {
    Processes processes;
    HandoverFrontend frontend(dir.path() / "never");
    processes.Attach(&frontend);
    const RunResult r = processes.Run(c.argv, c.directory);
    EXPECT_FALSE(r.started) << c.what;
    EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << c.what << ": " << r.error;
    EXPECT_EQ(frontend.log, "S-R-") << c.what;  // the terminal comes back all the same
  }
}

TEST(Processes, StatusOfAProgramEndedBySignalAndOursUntouchedByCtrlC) {
  TempDirectory dir;
  Processes processes;
  // Earlier tests in this process may have installed handlers: what counts is
  // that the run gives back whatever was there before it.
  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  EXPECT_EQ(processes.Run({"/bin/sh", "-c", "kill -KILL $$"}, "").exitStatus, 128 + SIGKILL);
  // CTRL-C at the terminal reaches us too while the program runs: it must not end us.
  const RunResult r = processes.Run({"/bin/sh", "-c", "kill -INT $PPID; kill -QUIT $PPID; exit 0"}, "");
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitStatus, 0);
  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, before.sa_handler);  // our own handling is back afterwards
}

TEST(ChildProcess, ABoundedWaitEndsAChildThatDoesNotFinish) {
  struct Case {
    std::vector<std::string> argv;
    std::optional<int> status;
    double atMost_s;
  };
  const Case cases[] = {
      {{"/bin/sh", "-c", "exit 4"}, 4, 2.0},
      {{"sleep", "100"}, std::nullopt, 2.0},                                // ended by SIGTERM
      {{"/bin/sh", "-c", "trap '' TERM; exec sleep 100"}, std::nullopt, 3.0},  // then by SIGKILL
  };
  for (const auto& c : cases) {
    const StartedChild child = StartChild(c.argv, {});
    ASSERT_GT(child.pid, 0) << child.error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForChildWithin(child.pid, 0.3), c.status) << c.argv.back();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), c.atMost_s);
    EXPECT_NE(kill(child.pid, 0), 0) << "still there: " << c.argv.back();  // reaped, not left behind
  }
}

TEST(Processes, RunShellUsesShellElseTheSystemShell) {
  TempDirectory dir;
  dir.Put("myshell", "#!/bin/sh\npwd > shell-ran.txt\nexit 5\n");
  chmod((dir / "myshell").c_str(), 0755);
  Processes processes;
  {
    ScopedEnv shell("SHELL", dir / "myshell");
    const RunResult r = processes.RunShell(dir.path().string());
    EXPECT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exitStatus, 5);
    EXPECT_EQ(dir.Get("shell-ran.txt"), std::filesystem::canonical(dir.path()).string() + "\n");
  }
  NoStandardInput noInput;
  for (const std::optional<std::string>& setting :
       {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{dir / "missing"}}) {
    ScopedEnv shell("SHELL", setting);
    const RunResult r = processes.RunShell(dir.path().string());
    EXPECT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exitStatus, 0);
  }
}

// A frontend that shows the screen in a window of its own: it notes the
// hand-over and how often it was given the wait to answer its window system.
class WindowLikeFrontend : public Frontend {
 public:
  void Pump(Platform&, int) override {}
  bool Has(Feature feature) const override { return feature == Feature::OwnWindow; }
  void Suspend() override { log += "S"; }
  void Resume() override { log += "R"; }
  void WhileProgramRuns(int waitMs) override {
    ++waits;
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
  }
  std::string log;
  int waits = 0;
};

// A stand-in terminal emulator that notes its arguments and runs what follows "-e".
void StandInTerminal(const TempDirectory& dir, const std::string& name) {
  dir.Put("tools/" + name,
          "#!/bin/sh\nprintf '[%s]' \"$@\" > '" + dir / "terminal.txt" + "'\n[ \"$1\" = -e ] || exit 99\nshift\nexec \"$@\"\n");
  chmod((dir / ("tools/" + name)).c_str(), 0755);
}

TEST(Processes, FromAWindowWithoutATerminalTheProgramGetsATerminalWindow) {
  TempDirectory dir;
  StandInTerminal(dir, "x-terminal-emulator");
  ScopedEnv path("PATH", dir / "tools" + ":/usr/bin:/bin");  // ahead of any terminal of the system's
  ScopedEnv terminal("TERMINAL", std::nullopt);
  NoStandardInput noTerminal;
  Processes processes;
  WindowLikeFrontend frontend;
  processes.Attach(&frontend);
  const auto start = std::chrono::steady_clock::now();
  const RunResult r = processes.Run({"/bin/sh", "-c", "sleep 0.3; pwd > ran.txt; exit 4", "a b"}, dir.path().string());
  const double took_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exitStatus, 4);
  EXPECT_EQ(dir.Get("terminal.txt"), "[-e][/bin/sh][-c][sleep 0.3; pwd > ran.txt; exit 4][a b]");
  EXPECT_EQ(dir.Get("ran.txt"), std::filesystem::canonical(dir.path()).string() + "\n");
  EXPECT_EQ(frontend.log, "SR");
  // The window was looked after all through the wait, and the end noticed soon.
  EXPECT_GE(frontend.waits, 4);
  EXPECT_LT(took_s, 2.0);
}

TEST(Processes, TheTerminalWindowIsTheSystemsChoiceElseTerminalElseAClearRefusal) {
  struct Case {
    const char* what;
    const char* standIn;                  // the stand-in's name in the tools directory, or nullptr
    std::optional<std::string> terminal;  // TERMINAL
    std::vector<std::string> argv;
    const char* errorHas;  // nullptr: it runs
  };
  const Case cases[] = {
      {"the system's terminal first", "x-terminal-emulator", "kalviro-no-such-terminal", {"/bin/true"}, nullptr},
      {"TERMINAL, a name with a blank", "my term", "my term", {"/bin/true"}, nullptr},
      {"no terminal at all", nullptr, std::nullopt, {"/bin/true"}, "no terminal window"},
      {"TERMINAL names nothing", nullptr, "kalviro-no-such-terminal", {"/bin/true"}, "no terminal window"},
      {"a missing program", "x-terminal-emulator", std::nullopt, {"/nonexistent/TRAKSTAR"}, "cannot start /nonexistent/TRAKSTAR"},
  };
  for (const Case& c : cases) {
    TempDirectory dir;
    std::filesystem::create_directories(dir.path() / "tools");
    if (c.standIn) StandInTerminal(dir, c.standIn);
    ScopedEnv path("PATH", dir / "tools");
    ScopedEnv terminal("TERMINAL", c.terminal);
    NoStandardInput noTerminal;
    Processes processes;
    WindowLikeFrontend frontend;
    processes.Attach(&frontend);
    const RunResult r = processes.Run(c.argv, dir.path().string());
    if (c.errorHas == nullptr) {
      EXPECT_TRUE(r.started) << c.what << ": " << r.error;
      EXPECT_EQ(r.exitStatus, 0) << c.what;
      EXPECT_EQ(dir.Get("terminal.txt"), "[-e][/bin/true]") << c.what;
    } else {
      EXPECT_FALSE(r.started) << c.what;
      EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << c.what << ": " << r.error;
      EXPECT_EQ(frontend.log, "") << c.what;  // nothing was handed over
    }
  }
}

TEST(Processes, AMissingShellStillLeavesTheSystemShellInTheTerminalWindow) {
  TempDirectory dir;
  StandInTerminal(dir, "x-terminal-emulator");
  ScopedEnv path("PATH", dir / "tools");
  ScopedEnv shell("SHELL", dir / "missing shell");
  NoStandardInput noTerminal;  // the system shell reads it and ends at once
  Processes processes;
  WindowLikeFrontend frontend;
  processes.Attach(&frontend);
  const RunResult r = processes.RunShell(dir.path().string());
  EXPECT_TRUE(r.started) << r.error;
  EXPECT_EQ(dir.Get("terminal.txt"), "[-e][/bin/sh]");
}

}  // namespace
}  // namespace kalviro::platform
