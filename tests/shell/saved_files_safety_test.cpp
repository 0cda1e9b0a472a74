// The settings and mission files are never lost or written through a link to
// something that is not a file, whatever moment a save is killed at.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "shell/mission_file.h"
#include "shell/settings_file.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

namespace fs = std::filesystem;

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is closed at the end of the statement, so the text is on disk when the function
// returns.
void WriteHostFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The text must lie within one screen line; one that wraps is not found.
bool ScreenShows(core::Program& program, const std::string& text) {
  for (const auto& line : program.screen().TextLines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Replacing the link would lose what the user set up, and writing through it would lose the
// settings, so the save is refused with a notice that gives the reason.
TEST(SavedFiles, SettingsThroughALinkToADeviceAreRefusedAndTheProgramGoesOn) {
  testing::TestProgram t;
  fs::create_symlink("/dev/null", t.directory.path() / "KALVIRO.INI");
  t.platform.PushKey(" ");  // the any-key prompt of the notice
  SaveSettings(t.program);
  EXPECT_TRUE(ScreenShows(t.program, "KALVIRO.INI has NOT been saved:"));
  EXPECT_TRUE(ScreenShows(t.program, "it is a link to a device, not to a file."));
  // The link itself must survive with its old target, not only the notice appear.
  EXPECT_TRUE(fs::is_symlink(t.directory.path() / "KALVIRO.INI"));
  EXPECT_EQ(fs::read_symlink(t.directory.path() / "KALVIRO.INI"), "/dev/null");
}

// People who keep their settings elsewhere and link to them need both halves: the new text in the
// target and the link still a link.
TEST(SavedFiles, SettingsThroughALinkToAFileReplaceTheFileAndKeepTheLink) {
  testing::TestProgram t;
  fs::create_directories(t.directory.path() / "dotfiles");
  WriteHostFile(t.directory.path() / "dotfiles" / "kalviro.ini", "old");
  // The target is relative, so it has to be resolved from the directory of the link.
  fs::create_symlink("dotfiles/kalviro.ini", t.directory.path() / "KALVIRO.INI");
  SaveSettings(t.program);
  EXPECT_TRUE(fs::is_symlink(t.directory.path() / "KALVIRO.INI"));
  EXPECT_EQ(ReadHostFile(t.directory.path() / "dotfiles" / "kalviro.ini"), SettingsFileText(t.program));
}

// The first round gives the mission file's own name to the FIFO, the second puts a link of that
// name in front of it.
TEST(SavedFiles, MissionFileThatIsAFifoOrLinksToOneIsLeftAlone) {
  for (const bool viaLink : {false, true}) {
    testing::TestProgram t;
    const fs::path fifo = t.directory.path() / (viaLink ? "pipe" : kMissionFileName);
    // Opening a FIFO for one direction normally waits for the other end, and nobody opens it here,
    // so a careless save would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    if (viaLink) fs::create_symlink("pipe", t.directory.path() / kMissionFileName);
    t.program.missionFilePresent = true;
    t.program.mission.catalogueText = "25544";
    t.program.mission.launchTime = 2451146.75;
    t.platform.PushKey(" ");
    StoreLaunch(t.program);  // must neither block on the FIFO nor replace it
    EXPECT_TRUE(ScreenShows(t.program, "KALVIRO.LTD has NOT been saved:")) << viaLink;
    EXPECT_TRUE(fs::is_fifo(fifo));
    // In the first round there must be no link, in the second it must still be there.
    EXPECT_EQ(fs::is_symlink(t.directory.path() / kMissionFileName), viaLink);
    // The refusal leaves no half-made temporary, which a later start could take for a mission file
    // to recover.
    EXPECT_FALSE(fs::exists(t.directory.path() / kMissionTemporaryName));
  }
}

// Storing a launch rewrites the whole file from the records read. If reading fails, a rewrite
// would leave the new record alone and lose the two old ones.
TEST(SavedFiles, UnreadableMissionFileIsNotOverwrittenWithOneRecord) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  testing::TestProgram t;
  const fs::path file = t.directory.path() / kMissionFileName;
  WriteHostFile(file, "25544,2451146.75,0\r\n20580,2448005.5,0\r\n");
  // Mode 0200 allows writing but not reading, so only the failed read can stop the save.
  ASSERT_EQ(chmod(file.c_str(), 0200), 0);
  t.program.mission.catalogueText = "16609";
  t.program.mission.launchTime = 2446475.5;
  t.platform.PushKey(" ");
  StoreLaunch(t.program);
  // Made readable again so that the test itself can compare the contents.
  chmod(file.c_str(), 0600);
  EXPECT_EQ(ReadHostFile(file), "25544,2451146.75,0\r\n20580,2448005.5,0\r\n");
}

TEST(SavedFiles, MissionFileTooLargeToRewriteIsLeftAloneWithANotice) {
  testing::TestProgram t;
  const fs::path file = t.directory.path() / kMissionFileName;
  WriteHostFile(file, "25544,2451146.75,0\r\n");
  // One byte over the limit: 64 MiB are 67108864 bytes, so the file has 67108865.
  const std::uintmax_t size = (64u << 20) + 1;
  fs::resize_file(file, size);  // a sparse tail of zeros
  t.program.mission.catalogueText = "16609";
  t.program.mission.launchTime = 2446475.5;
  t.platform.PushKey(" ");
  StoreLaunch(t.program);
  EXPECT_TRUE(ScreenShows(t.program, "KALVIRO.LTD has NOT been saved:"));
  EXPECT_TRUE(ScreenShows(t.program, "it is larger than 64 MiB."));
  // The size is compared instead of the contents, which spares reading 64 MiB back.
  EXPECT_EQ(fs::file_size(file), size);
  EXPECT_FALSE(fs::exists(t.directory.path() / kMissionTemporaryName));
}

// The temporary counts as the mission file only when that file is missing. It is then moved into
// place, so it no longer exists under its old name.
TEST(SavedFiles, ALeftTemporaryWithoutTheMissionFileIsRecovered) {
  testing::TestProgram t;
  const fs::path temporary = t.directory.path() / kMissionTemporaryName;
  const fs::path mission = t.directory.path() / kMissionFileName;
  WriteHostFile(temporary, "25544,2451146.75,0\r\n");
  RecoverMissionFile(t.program);
  EXPECT_EQ(ReadHostFile(mission), "25544,2451146.75,0\r\n");
  EXPECT_FALSE(fs::exists(temporary));
  // Beside a mission file it is an unfinished rewrite: the mission file stands.
  WriteHostFile(temporary, "20580,2448");
  RecoverMissionFile(t.program);
  EXPECT_EQ(ReadHostFile(mission), "25544,2451146.75,0\r\n");
}

// A child saves both files over and over; it is killed at a random moment, and
// what a start-up then finds must be complete: the old or the new file.
TEST(SavedFiles, KilledSavesNeverLoseOrTruncateAFile) {
  testing::TempDirectory directory;
  const fs::path mission = directory.path() / kMissionFileName;
  // Three complete records in falling order of their numbers, the order in which the file has to
  // stay.
  const std::string base = "25544,2451146.75,0\r\n20580,2448005.5,0\r\n16609,2446475.5,0\r\n";
  WriteHostFile(mission, base);
  std::string settingsText;
  {
    // The inner block ends this program before the first fork, and its save gives even the
    // earliest kill a complete settings file to find.
    platform::Platform machine(std::make_unique<platform::VirtualClock>(platform::LocalInstant{{2026, 12, 23}, 43200.0}),
                               directory.path().string());
    core::Program program(machine);
    settingsText = SettingsFileText(program);
    SaveSettings(program);
  }
  // The whole line must match, so a record cut short anywhere, such as "20580,2448", is caught by
  // its missing last field.
  const std::regex record(R"((\d{5}),(\d+(\.\d+)?),0)");
  std::mt19937 random(12345);
  // Up to 20 milliseconds, so that kills can fall during start-up as well as in the middle of
  // later saves. The fixed seed repeats the delays, though not the exact moment at which they
  // strike.
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  constexpr int kKills = 150;
  int killedMidWay = 0;
  double lastSave = 0.0;  // the most saves one child made, to see that kills land late too
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child builds its own platform and never leaves the loop, so it cannot return into the
    // test framework and report results twice.
    if (child == 0) {
      platform::Platform machine(
          std::make_unique<platform::VirtualClock>(platform::LocalInstant{{2026, 12, 23}, 43200.0}),
          directory.path().string());
      core::Program program(machine);
      program.missionFilePresent = true;
      core::Program settingsProgram(machine);  // saves the same text every time
      // 20580 and 16609 replace records that exist, while 30000, 22222 and 00005 have to be
      // inserted at the top, between others and at the bottom.
      const char* keys[] = {"30000", "22222", "20580", "00005", "16609"};
      for (int i = 0;; ++i) {
        program.mission.catalogueText = keys[i % 5];
        // The time grows by a day with each round, so every save changes the file.
        program.mission.launchTime = 2450000.0 + i;
        StoreLaunch(program);
        SaveSettings(settingsProgram);
      }
    }
    usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure that the child is gone before the directory is examined, and leaves no
    // zombie behind.
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++killedMidWay;

    // What the next start-up does first.
    platform::Platform machine(std::make_unique<platform::VirtualClock>(platform::LocalInstant{{2026, 12, 23}, 43200.0}),
                               directory.path().string());
    core::Program program(machine);
    // Recovery comes before the checks because a kill may leave temporaries, and only the state
    // after start-up has to be complete.
    machine.files.RemoveStaleTemporaries();
    RecoverMissionFile(program);

    ASSERT_TRUE(fs::exists(mission)) << "kill " << kill;
    const std::string text = ReadHostFile(mission);
    ASSERT_FALSE(text.empty()) << "kill " << kill;
    std::istringstream lines(text);
    // The start value is greater than any key of five digits, so the first comparison holds.
    std::string line, previousKey = "99999~";
    int baseKeys = 0;
    while (std::getline(lines, line)) {
      ASSERT_FALSE(line.empty());
      // getline removes the line feed only, so the carriage return must still be there.
      ASSERT_EQ(line.back(), '\r') << "kill " << kill << ": " << text;
      line.pop_back();
      std::smatch m;
      ASSERT_TRUE(std::regex_match(line, m, record)) << "kill " << kill << ": " << line;
      // Keys must fall strictly, which rules out duplicates as well as a wrong order. Comparing
      // them as text is enough because all have five digits.
      ASSERT_LT(m[1].str(), previousKey);
      previousKey = m[1].str();
      lastSave = std::max(lastSave, std::stod(m[2].str()) - 2450000.0);
      if (previousKey == "25544" || previousKey == "20580" || previousKey == "16609") ++baseKeys;
    }
    // Whatever was added or replaced, the three records from the start must still be there.
    ASSERT_EQ(baseKeys, 3) << text;
    // All saves write the same settings text, so old and new file are alike and any difference
    // means damage.
    ASSERT_EQ(ReadHostFile(directory.path() / "KALVIRO.INI"), settingsText) << "kill " << kill;
    for (const auto& entry : fs::directory_iterator(directory.path())) {
      const std::string name = entry.path().filename().string();
      // An unfinished mission temporary may remain beside the mission file, but no other leftover
      // may.
      ASSERT_TRUE(name == "KALVIRO.INI" || name == kMissionFileName || name == kMissionTemporaryName) << name;
    }
  }
  // The loop in the child has no end, so each one must have died by a signal. One that left by
  // itself would lower the count.
  EXPECT_EQ(killedMidWay, kKills);
  EXPECT_GT(lastSave, 5.0);
}

}  // namespace
}  // namespace kalviro::shell
