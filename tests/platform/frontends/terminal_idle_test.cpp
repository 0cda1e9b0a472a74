// The live tracking display on a real pseudo-terminal, left alone: it sleeps
// between its seconds instead of polling the keyboard. Each sleep that ends is
// one voluntary context switch of the program, so their count over a few
// seconds tells a display that waits for its next second (a few a second)
// from one that polls every 10 ms (a hundred a second); the machine's load
// does not add to it. In fast time the wait is asleep as well.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "platform/frontends/command_output.h"
#include "platform/frontends/program_on_terminal.h"
#include "platform/temp_directory.h"

namespace kalviro::platform {
namespace {

using testing::ProgramOnTerminal;

long VoluntarySwitches(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  }
  return -1;
}

// User and system time of the process so far.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name, which is in parentheses and may hold blanks.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0.0;
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n >= 14) ticks += std::stod(field);  // utime, stime
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The bundled data and the saved ISS mission that "/R" resumes.
void SeedSavedMission(const kalviro::testing::TempDirectory& work) {
  kalviro::testing::CommandOutput(std::string("'") + KALVIRO_SOURCE_DIR + "/tools/seed-workdir.sh' '" +
                                  work.path().string() + "'");
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/tests/e2e/resume_option/saved.ini", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string settings = text.str();
  const std::string shown = "/tmp/kalviro-e2e-RUNDIR/run";
  for (std::size_t at = settings.find(shown); at != std::string::npos; at = settings.find(shown, at + 1))
    settings.replace(at, shown.size(), work.path().string());
  std::ofstream(work.path() / "KALVIRO.INI", std::ios::binary) << settings;
}

TEST(TerminalIdle, LiveDisplaySleepsBetweenItsSecondsAndStillHearsItsKeys) {
  if (!std::filesystem::exists("/proc/self/status")) GTEST_SKIP() << "no /proc to count the program's sleeps";
  kalviro::testing::TempDirectory work;
  SeedSavedMission(work);
  ProgramOnTerminal terminal({KALVIRO_BINARY, "--terminal", "--graphics", "braille", "--clock", "2018-01-21 12:00:00",
                              "--dir", work.path().string(), "/R"},
                             80, 24);
  ASSERT_TRUE(terminal.Started());
  ASSERT_TRUE(terminal.WaitForOutput([](const std::string& out) { return out.find("Lat:") != std::string::npos; }, 30.0))
      << "no live display";
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the first drawing settles

  constexpr double kSeconds = 3.0;
  const long before = VoluntarySwitches(terminal.Pid());
  const std::size_t outputBefore = terminal.Output().size();
  std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
  const long switches = VoluntarySwitches(terminal.Pid()) - before;
  ASSERT_GE(before, 0);
  // About one a second (two with a blinking icon); a 10 ms poll makes some 300.
  EXPECT_LE(switches, 10 * kSeconds) << "the display wakes up " << switches / kSeconds << " times a second";
  // Asleep, not stuck: the clock went on being drawn.
  EXPECT_GT(terminal.Output().size(), outputBefore);

  // Fast time (F: ten seconds a second) waits for the computer's next second
  // asleep too, not spinning on the clock: a spinning wait takes all of a
  // core, or a good share of one on a loaded machine.
  terminal.Type("F");
  ASSERT_TRUE(terminal.WaitForOutput([](const std::string& out) { return out.find("(x10)") != std::string::npos; }))
      << "no fast time";
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double cpuBefore_s = CpuSeconds(terminal.Pid());
  std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
  EXPECT_LT(CpuSeconds(terminal.Pid()) - cpuBefore_s, 0.1 * kSeconds) << "fast time keeps a core busy";

  // A sleeping display still hears its keys: ENTER leaves it for the menu.
  const std::size_t menuFrom = terminal.Output().size();
  terminal.Type("\r");
  EXPECT_TRUE(terminal.WaitForOutput(
      [&](const std::string& out) { return out.find("Select desired function", menuFrom) != std::string::npos; }, 10.0))
      << "ENTER was not answered";
}

}  // namespace
}  // namespace kalviro::platform
