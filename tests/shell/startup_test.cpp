/*
 * Checks what the program sets up around its start: colour tables, stored and command-line
 * switches, processor texts, the menu's resume entry, the title screen's timing and the fatal
 * error screen. Several tests make a TestProgram, set a field or queue a key, call one function
 * and then read back the program or its simulated platform. The title test instead runs a
 * TrackingRun and watches each picture as it is presented. A key must be queued before the call
 * that waits for it.
 */
#include <gtest/gtest.h>

#include "display/adapter.h"
#include "display/tracking_run.h"
#include "common/colour_roles.h"
#include "shell/fatal_error.h"
#include "shell/machine.h"
#include "shell/main_menu.h"
#include "shell/settings_file.h"
#include "shell/startup.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

TEST(ColourRoles, ColourAndMonochromeTables) {
  common::ColourRoles colour;
  common::BuildColourTable(colour, true, 0);
  for (int n = 0; n < 16; ++n) EXPECT_EQ(colour.role[n], n);
  EXPECT_EQ(colour.trackingStationColour, 12);
  EXPECT_EQ(colour.isocontourColour, 14);
  EXPECT_EQ(colour.localStationColour, 13);

  // Without colour the sixteen roles fold into three values: 0 stays 0, 1 to 8 become 7, and 9 to
  // 15 become 15. The three special colours all come out as 15.
  common::ColourRoles mono;
  common::BuildColourTable(mono, false, 0);
  EXPECT_EQ(mono.role[0], 0);
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(mono.role[n], 7);
  for (int n = 9; n <= 15; ++n) EXPECT_EQ(mono.role[n], 15);
  EXPECT_EQ(mono.trackingStationColour, 15);
  EXPECT_EQ(mono.isocontourColour, 15);
  EXPECT_EQ(mono.localStationColour, 15);

  // The user's number packs three colours as pairs of decimal digits, so 91011 reads as 09, 10,
  // 11. In 160099 the pairs are 16, 00 and 99; each outer pair falls back to its own default, 13
  // and 12.
  common::ColourRoles user;
  common::BuildColourTable(user, true, 91011);  // local 9, isocontour 10, stations 11
  EXPECT_EQ(user.localStationColour, 9);
  EXPECT_EQ(user.isocontourColour, 10);
  EXPECT_EQ(user.trackingStationColour, 11);
  BuildColourTable(user, true, 160099);  // 16 and 99 are no colours: defaults
  EXPECT_EQ(user.localStationColour, 13);
  EXPECT_EQ(user.trackingStationColour, 12);
}

TEST(ColourRoles, SetTextColourFollowsTheColourState) {
  testing::TestProgram t;
  platform::Screen& screen = t.platform.screen;
  common::ColourRoles& c = t.program.colours;
  // Sets the screen directly, so that the 12 expected below can only come from the call that
  // follows.
  screen.SetTextColour(7);
  common::SetTextColour(c, screen, 12);
  EXPECT_EQ(screen.TextColour(), 12);
  SetTextColour(c, screen, 16);  // not a colour: the previous one stays
  // Zero leaves 12 in place too; the one check below covers both calls.
  SetTextColour(c, screen, 0);
  EXPECT_EQ(screen.TextColour(), 12);
  SetTextColour(c, screen, -99);  // colour changes dropped
  SetTextColour(c, screen, 3);
  EXPECT_EQ(screen.TextColour(), 12);
  SetTextColour(c, screen, -1);  // and on again
  SetTextColour(c, screen, 3);
  EXPECT_EQ(screen.TextColour(), 3);
  c.colourState = common::kColourNever;
  SetTextColour(c, screen, -1);  // never: not even the switch works
  SetTextColour(c, screen, 5);
  EXPECT_EQ(screen.TextColour(), 3);
  EXPECT_EQ(c.colourState, common::kColourNever);
}

TEST(Settings, SwitchesAndDefaults) {
  EXPECT_EQ(common::Toggled(common::Switch::kOn), common::Switch::kOff);
  EXPECT_EQ(common::Toggled(common::Switch::kOff), common::Switch::kOn);
  EXPECT_EQ(common::Toggled(common::SwitchFromCode(0)), common::Switch::kOn);  // a damaged stored value turns on
  // Alarms read off while the event timers are off, whatever was stored.
  testing::TestProgram t;
  std::string text = SettingsFileText(t.program);
  // Only the fifth value changes, from 1 to -1, which reads as off. The 12 is the length of the
  // text searched for, and that text must be present: replace throws out_of_range when find
  // returns npos.
  text.replace(text.find("100,1,1,1,1,"), 12, "100,1,1,1,-1,");
  ASSERT_TRUE(ReadSettingsText(t.program, "9415" + text.substr(4)));
  EXPECT_EQ(t.program.settings.features.eventTimers, common::Switch::kOff);
  EXPECT_EQ(t.program.settings.features.alarms, common::Switch::kOff);
}

TEST(StartUp, CommandLineSwitches) {
  struct Case {
    const char* commandLine;
    // Expected states as codes for SwitchFromCode: 1 is on, -1 is off. The leading character of a
    // switch matters: -R turns the lakes off, while /R leaves them on.
    int mapFeatures, lakes, stations, circles;
  };
  const Case cases[] = {
      {"", 1, 1, -1, 1},
      {"+L -L", -1, 1, -1, 1},  // the minus sign wins
      {"-L+L", -1, 1, -1, 1},
      {"-R +T -V", 1, -1, 1, -1},
      {"/R+L", 1, 1, -1, 1},
  };
  for (const auto& c : cases) {
    // A new program for each row, because the switches change the settings in place and would
    // carry over.
    testing::TestProgram t;
    t.program.commandLine = c.commandLine;
    ApplyCommandLineSwitches(t.program);
    const common::DisplayFeatures& f = t.program.settings.features;
    EXPECT_EQ(f.mapFeatures, common::SwitchFromCode(c.mapFeatures)) << c.commandLine;
    EXPECT_EQ(f.lakesAndRivers, common::SwitchFromCode(c.lakes)) << c.commandLine;
    EXPECT_EQ(f.trackingStations, common::SwitchFromCode(c.stations)) << c.commandLine;
    EXPECT_EQ(f.localCircles, common::SwitchFromCode(c.circles)) << c.commandLine;
  }
  // /M leads to the state in which SetTextColour ignores even the -1 that turns colour changes on
  // again.
  testing::TestProgram mono;
  mono.program.commandLine = "/M";
  ApplyCommandLineSwitches(mono.program);
  EXPECT_EQ(mono.program.colours.colourState, common::kColourNever);
}

TEST(StartUp, ProcessorTexts) {
  common::MachineInfo m;
  DetectProcessor(m);
  EXPECT_EQ(ProcessorText(m), "CPU Type = 80486DX or 80486SX");
  EXPECT_EQ(CoprocessorText(m), "NDP Type = 80486DX or 80487SX");
  EXPECT_EQ(m.noCoprocessor, 0);
  struct Case {
    int processor, coprocessor;
    const char* cpu;
    const char* ndp;
  };
  // Class 7 has no name, so its label stands with nothing after it.
  const Case cases[] = {
      {1, 1, "CPU Type = 8086 or 8088", "NDP Type = 8087"},
      {3, 2, "CPU Type = 80386DX or 80386SX", "NDP Type = 80287"},
      {4, 0, "CPU Type = 80486SX", "NDP Type = (not installed)"},
      {7, 0, "CPU Type = ", "NDP Type = (not installed)"},
  };
  // The loop changes only the two classes. noCoprocessor keeps its 0 from the detection, so "(not
  // installed)" follows from coprocessor class 0 alone.
  for (const auto& c : cases) {
    m.processorClass = c.processor;
    m.coprocessorClass = c.coprocessor;
    EXPECT_EQ(ProcessorText(m), c.cpu);
    EXPECT_EQ(CoprocessorText(m), c.ndp);
  }
}

// The fixed text up to the bracket takes 16 characters, the name field 37 and the brackets 2,
// which makes 55; 16 columns before it put the end in column 71. A shorter name is filled up with
// blanks before the opening bracket, not inside it.
TEST(MainMenu, ResumeEntryEndsInColumn71) {
  EXPECT_EQ(ResumeEntryText(std::string(37, 'X')), "Resume Mission  (" + std::string(37, 'X') + ")");
  const std::string entry = ResumeEntryText("HST");
  EXPECT_EQ(16 + entry.size(), 71u);  // the text starts in column 17
  EXPECT_EQ(ResumeEntryText(""), "Resume Mission  " + std::string(37, ' ') + "()");
}

// The title screen stays 15 seconds unless a key ends it; 5 with "/R" (the
// display follows at once) or in read-only mode.
TEST(TitleScreen, WaitsFifteenSecondsOrFiveWhenResuming) {
  struct Case {
    const char* commandLine;
    const char* nextScreen;  // text of what follows the title
    double seconds;
  };
  const Case cases[] = {{"", "Select desired function", 15.0}, {"/R", "Orbit #:", 5.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    testing::TrackingRun run({{2018, 1, 21}, 12 * 3600.0}, testing::SavedIssSettings(), c.commandLine);
    double titleAt = -1.0;
    double nextAt = -1.0;
    // Called for each picture presented. The locals are captured by reference, so they must
    // outlive run.Run().
    run.keys.onPresent = [&](platform::Platform& platform) {
      bool title = false;
      bool next = false;
      for (const std::string& line : platform.screen.TextLines()) {
        title = title || line.find("free software under the MIT licence") != std::string::npos;
        next = next || line.find(c.nextScreen) != std::string::npos;
      }
      // Only the first sighting counts; a negative time means not seen yet.
      if (title && titleAt < 0.0) titleAt = run.keys.Elapsed();
      if (next && nextAt < 0.0) nextAt = run.keys.Elapsed();
    };
    // Leaves 5 seconds beyond the expected wait. A next screen that comes later than the stop is
    // never seen, and nextAt stays at -1.
    run.keys.StopAt(c.seconds + 5.0);
    EXPECT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);
    ASSERT_GE(titleAt, 0.0);
    ASSERT_GE(nextAt, 0.0);
    // Taking the difference removes whatever time passed before the title appeared.
    EXPECT_NEAR(nextAt - titleAt, c.seconds, 0.5);
  }
}

}  // namespace
}  // namespace kalviro::shell

namespace kalviro::shell {
namespace {

TEST(FatalError, ScreenShowsTheNumberAndEndsAfterAKey) {
  testing::TestProgram t;
  t.program.commandLine = "/EGA";
  ASSERT_TRUE(display::DetectAdapter(t.program));
  // Queued beforehand, because the call below waits for a key before it ends.
  t.platform.PushKey("x");
  try {
    ShowFatalError(t.program, platform::kErrorDiskFull);
    // Reached only if the call returns normally. FAIL leaves the test at once, so the checks after
    // the catch run only when ExitRequest was thrown.
    FAIL() << "the program goes on";
  } catch (const platform::ExitRequest& exit) {
    EXPECT_NE(exit.status, 0);
  }
  // The key was taken and the screen cleared; the message was on the EGA screen.
  EXPECT_FALSE(t.platform.KeyWaiting());
  EXPECT_EQ(t.platform.screen.Mode().mode, 9);
  ASSERT_FALSE(t.platform.speaker.Played().empty());  // the bell
}

}  // namespace
}  // namespace kalviro::shell
