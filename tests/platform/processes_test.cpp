#include "platform/processes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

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
  EXPECT_EQ(processes.Run({"/bin/sh", "-c", "kill -KILL $$"}, "").exitStatus, 128 + SIGKILL);
  // CTRL-C at the terminal reaches us too while the program runs: it must not end us.
  const RunResult r = processes.Run({"/bin/sh", "-c", "kill -INT $PPID; kill -QUIT $PPID; exit 0"}, "");
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitStatus, 0);
  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);  // our own handling is back afterwards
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

}  // namespace
}  // namespace kalviro::platform
