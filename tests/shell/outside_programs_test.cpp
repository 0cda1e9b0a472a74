// The tabulation hand-off with a stand-in program that records how it was
// run and what it found, and the command shell with a stand-in shell.
#include "shell/outside_programs.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/frontend.h"
#include "shell/tabulation_files.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary and is closed at the end of its statement, so the script is complete
// on disk before it is made executable and run.
void WriteExecutable(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, fs::perms::owner_all);
}

TEST(TabulationFiles, ObserverLineOfFiftyTwoCharacters) {
  struct Case {
    common::ObserverLocation home;
    const char* line;
  };
  // The code is the first three letters in capitals and the name is cut after 20 characters.
  // Latitude comes before longitude, although the location holds them the other way round. An
  // elevation of zero leaves its column blank, and 58.4 is printed as 58.
  const Case cases[] = {
      {common::DefaultHomeLocation(), "COR  Corvin Ridge, CA         40.25     -105.5  1650"},
      {{"Ab", 7.0, -0.5, 0.0}, "AB   Ab                         -.5         7.      "},
      {{"Longer than twenty characters", 151.20931, -33.86785, 58.4}, "LON  Longer than twenty c  -33.8678   151.2093    58"},
  };
  for (const Case& c : cases) {
    const std::string text = TabulationObserverText(c.home);
    EXPECT_EQ(text, std::string(c.line) + "\r\n") << c.home.name;
    // 52 characters and the line end of two.
    EXPECT_EQ(text.size(), 54u) << c.home.name;
  }
}

// The text names drive and directory twice and then the zone offset in hours. A path without a
// drive leaves the drive lines empty, and a directory without a closing separator is given one.
TEST(TabulationFiles, ConfigurationDriveDirectoryAndWholeZoneHours) {
  EXPECT_EQ(TabulationConfigText(SplitProgramDirectory("D:\\TRAK\\"), -7 * 3600.0),
            "D:\r\n\\TRAK\\\r\nD:\r\n\\TRAK\\\r\n -7.00\r\n");
  // UTC-8 with daylight time: the offset is -7 hours.
  EXPECT_EQ(TabulationConfigText(SplitProgramDirectory("/opt/trak"), -8 * 3600.0 + 3600.0),
            "\r\n/opt/trak/\r\n\r\n/opt/trak/\r\n -7.00\r\n");
  // Half hours are cut towards zero, not rounded: 5.5 becomes 5.00 and -9.5 below becomes -9.00.
  EXPECT_EQ(TabulationConfigText(SplitProgramDirectory("C:\\"), 5.5 * 3600.0), "C:\r\n\\\r\nC:\r\n\\\r\n  5.00\r\n");
  EXPECT_EQ(TabulationConfigText(SplitProgramDirectory(""), -9.5 * 3600.0), "\r\n\r\n\r\n\r\n -9.00\r\n");
}

// The name keeps its padding blanks, since the slot is written line by line without trimming.
TEST(TabulationFiles, ElementSetExactlyAsHeld) {
  common::ElementSetText slot;
  slot.name = "ISS (ZARYA)    ";
  slot.line1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
  slot.line2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
  EXPECT_EQ(TabulationElementText(slot), slot.name + "\r\n" + slot.line1 + "\r\n" + slot.line2 + "\r\n");
}

// Counts how often the terminal was handed over and taken back.
struct HandOverFrontend final : platform::Frontend {
  void Pump(platform::Platform&, int) override {}
  void Suspend() override { ++suspended; }
  void Resume() override { ++resumed; }
  int suspended = 0;
  int resumed = 0;
};

struct OutsideProgramTest : ::testing::Test {
  void SetUp() override {
    t.platform.AttachFrontend(&frontend);
    // The blank would split the path in two if it went through a shell unquoted.
    programDirectory = t.directory.path() / "trak star";  // a name with a blank
    fs::create_directories(programDirectory);
    t.program.settings.outsideProgramDirectory = programDirectory.string() + "/";
    t.program.elementTexts[0].name = "ISS (ZARYA)    ";
    t.program.clock.zoneOffsetSeconds = -7 * 3600.0;
    record = t.directory.path() / "record";
    fs::create_directories(record);
  }
  // A stand-in that notes its arguments and directory and keeps the files it was given.
  void StandIn(int exitStatus, const std::string& name = "TRAKSTAR") {
    // The script names the three files without a directory, so the copy works only if it was
    // started in the program directory and the files were written before the start. With no
    // arguments "$#:$1" prints "0:".
    WriteExecutable(programDirectory / name,
                    "#!/bin/sh\n"
                    "echo \"$#:$1\" > \"" + (record / "args").string() + "\"\n"
                    "pwd > \"" + (record / "cwd").string() + "\"\n"
                    "cp KALVIRO.TLE KALVIRO.OBS TRAKSTAR.CFG \"" + record.string() + "\"\n"
                    "exit " + std::to_string(exitStatus) + "\n");
  }
  // Joins the screen lines with line ends, so a message is found only if it stands whole on one
  // line.
  std::string ScreenText() {
    std::string all;
    for (const std::string& line : t.program.screen().TextLines()) all += line + "\n";
    return all;
  }
  testing::TestProgram t;
  HandOverFrontend frontend;
  fs::path programDirectory;
  fs::path record;
};

TEST_F(OutsideProgramTest, TheProgramGetsItsThreeFilesInItsDirectory) {
  StandIn(0);
  // Remembered because the run changes the working directory and has to restore it.
  const std::string start = t.platform.files.CurrentDirectory();
  RunTabulationProgram(t.program);
  EXPECT_EQ(ReadAll(record / "args"), "0:\n");  // run as itself, no arguments, no shell words
  // The output of pwd ends in a line feed, which is cut off here. The canonical path is compared
  // because the temporary directory may lie behind a link.
  EXPECT_EQ(fs::path(ReadAll(record / "cwd").substr(0, ReadAll(record / "cwd").size() - 1)),
            fs::canonical(programDirectory));
  EXPECT_EQ(ReadAll(record / "KALVIRO.TLE"), TabulationElementText(t.program.elementTexts[0]));
  EXPECT_EQ(ReadAll(record / "KALVIRO.OBS"), "COR  Corvin Ridge, CA         40.25     -105.5  1650\r\n");
  EXPECT_EQ(ReadAll(record / "TRAKSTAR.CFG"), TabulationConfigText(SplitProgramDirectory(
                                                  t.program.settings.outsideProgramDirectory), -7 * 3600.0));
  EXPECT_EQ(t.platform.files.CurrentDirectory(), start);
  EXPECT_EQ(frontend.suspended, 1);
  EXPECT_EQ(frontend.resumed, 1);
  // Both reports, for a missing program and for a failed one, name TRAKSTAR, so its absence shows
  // that neither was made.
  EXPECT_EQ(ScreenText().find("TRAKSTAR"), std::string::npos);  // no message
}

// Every name the program may have on disk, in any case, is found and run.
TEST_F(OutsideProgramTest, TheProgramIsFoundByEachOfItsNames) {
  for (const char* name : {"TRAKSTAR", "trakstar", "TRAKSTAR.EXE", "TRAKSTAR.BAT", "trakstar.exe", "Trakstar.Bat"}) {
    // The record is emptied for each name, or the files of the round before would pass for those
    // of this one.
    fs::remove_all(record);
    fs::create_directories(record);
    StandIn(0, name);
    t.platform.PushKey(" ");  // for a report, should one wrongly come
    RunTabulationProgram(t.program);
    // The pushed blank must still be waiting. Polling also takes it out of the queue, which leaves
    // the next round with a clean start.
    EXPECT_EQ(t.platform.PollKeyNoWait(), " ") << name << ": a report waited for a key";
    EXPECT_EQ(ReadAll(record / "args"), "0:\n") << name;
    EXPECT_EQ(ReadAll(record / "KALVIRO.OBS"), "COR  Corvin Ridge, CA         40.25     -105.5  1650\r\n") << name;
    EXPECT_EQ(ScreenText().find("TRAKSTAR"), std::string::npos) << name << ": " << ScreenText();
    // Otherwise the next round could find this program instead of its own.
    fs::remove(programDirectory / name);
  }
  EXPECT_FALSE(t.platform.KeyWaiting());
}

// The order of work shows in what is left behind: the element file is opened before the program is
// looked for, while the observer and configuration files are written only once it is found.
TEST_F(OutsideProgramTest, AMissingProgramIsReportedAndOnlyAnEmptyElementFileWritten) {
  const std::string start = t.platform.files.CurrentDirectory();
  // A report waits for a key, so one is put in the queue beforehand. That it is gone at the end
  // proves that the wait took place.
  t.platform.PushKey(" ");
  RunTabulationProgram(t.program);
  EXPECT_NE(ScreenText().find("Program TRAKSTAR not found! Check the path with F7 from the Main Menu."),
            std::string::npos);
  EXPECT_EQ(ReadAll(programDirectory / "KALVIRO.TLE"), "");
  EXPECT_FALSE(fs::exists(programDirectory / "KALVIRO.OBS"));
  EXPECT_FALSE(fs::exists(programDirectory / "TRAKSTAR.CFG"));
  EXPECT_EQ(t.platform.files.CurrentDirectory(), start);
  EXPECT_FALSE(t.platform.KeyWaiting());

  // A program that may not be executed, and a directory that is not there.
  std::ofstream(programDirectory / "trakstar.bat") << "not a program\n";
  // The message of the first run would otherwise still be on screen and satisfy the next check.
  t.program.screen().ClearScreen();
  t.platform.PushKey(" ");
  RunTabulationProgram(t.program);
  EXPECT_NE(ScreenText().find("Program TRAKSTAR not found!"), std::string::npos);
  // The directory cannot be entered here, and this too ends in the same report with the working
  // directory unchanged.
  t.program.settings.outsideProgramDirectory = (t.directory.path() / "nowhere").string() + "/";
  t.program.screen().ClearScreen();
  t.platform.PushKey(" ");
  RunTabulationProgram(t.program);
  EXPECT_NE(ScreenText().find("Program TRAKSTAR not found!"), std::string::npos);
  EXPECT_EQ(t.platform.files.CurrentDirectory(), start);
}

// A status other than zero is reported after the program has run, so its copied files are there as
// well as the message.
TEST_F(OutsideProgramTest, AFailingProgramIsReported) {
  StandIn(3);
  t.platform.PushKey(" ");
  RunTabulationProgram(t.program);
  EXPECT_NE(ScreenText().find("Program TRAKSTAR ended with status 3"), std::string::npos);
  EXPECT_TRUE(fs::exists(record / "TRAKSTAR.CFG"));
  EXPECT_FALSE(t.platform.KeyWaiting());
}

TEST_F(OutsideProgramTest, TheShellRunsInOurDirectoryWithTheTerminalHandedOver) {
  // This name has a blank too, so the shell must be started by its path as a whole.
  const fs::path shell = t.directory.path() / "stand-in shell";
  WriteExecutable(shell, "#!/bin/sh\npwd > \"" + (record / "shell-cwd").string() + "\"\nexit 0\n");
  const char* saved = std::getenv("SHELL");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::string savedShell = saved ? saved : "";
  ::setenv("SHELL", shell.c_str(), 1);
  const std::string start = t.platform.files.CurrentDirectory();
  RunCommandShell(t.program);
  // The environment belongs to the whole test process. A variable that was not set before is
  // removed, not left empty.
  if (saved) ::setenv("SHELL", savedShell.c_str(), 1); else ::unsetenv("SHELL");
  EXPECT_NE(ScreenText().find("Enter 'EXIT' to return to MERIDANE PLUS"), std::string::npos);
  // Both sides are made canonical, since pwd and the platform may name the same directory in
  // different ways.
  EXPECT_EQ(fs::canonical(ReadAll(record / "shell-cwd").substr(0, ReadAll(record / "shell-cwd").size() - 1)),
            fs::canonical(start));
  EXPECT_EQ(frontend.suspended, 1);
  EXPECT_EQ(frontend.resumed, 1);
  EXPECT_EQ(t.platform.files.CurrentDirectory(), start);
}

}  // namespace
}  // namespace kalviro::shell
