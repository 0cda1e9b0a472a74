/*
 * Runs the program's central loop: each pass puts the clock, text mode and mission names in order,
 * may start the stored mission by itself, then draws the menu and waits for a known key. The
 * routines called for the keys share their results through the program object, above all its
 * mission record and display flags, and the next pass redraws the screen after them. The loop has
 * no exit of its own; leaving goes through Quit, which saves the settings and throws.
 */
#include "shell/main_menu.h"

#include "output/data_output.h"
#include "platform/keys.h"
#include "core/console.h"
#include "shell/keplerian_entry.h"
#include "shell/launch_entry.h"
#include "shell/mission_setup.h"
#include "shell/options_menu.h"
#include "shell/outside_programs.h"
#include "shell/paths_menu.h"
#include "core/program_clock.h"
#include "shell/roster_menu.h"
#include "shell/settings_file.h"
#include "shell/station_table.h"
#include "shell/time_menu.h"

namespace kalviro::shell {

namespace {

namespace keys = platform::keys;

struct MenuEntry {
  const char* key;
  const char* text;
};

// Display text only: the keys are acted on in the chain of comparisons in RunMainMenu, so a new
// entry needs a branch there as well.
constexpr MenuEntry kEntries[] = {
    {"F1", "Convert Keplerian Data to 2-Line Format"},
    {"F2", "Read NASA/NORAD 2-Line Elements       (.TXT/.TLE Files)"},
    {"F3", "Pass Predictions and Data Output"},
    {"F4", "Tabular Satellite Positions      (TRAKSTAR by VR Dalto)"},
    {"F5", "Set Launch Time and/or Launch Date"},
    {"F6", "Set/Read/Save TDRS and Real Time Satellites"},
    {"F7", "Set FILENAMES and Paths"},
    {"F8", "Set program TIME and/or DATE"},
    {"F9", "DOS Shell            (CAUTION: DOS 3.x or higher ONLY!)"},
    {"F10", "Set MERIDANE PLUS Program Options and Features"},
};

// ESC: save the settings (not in read-only mode) and end.
[[noreturn]] void Quit(core::Program& program) {
  SaveSettings(program);
  core::ClearScreen(program);
  // Thrown rather than returned, so the endless loop in RunMainMenu is left too; the settings must
  // be saved before this point.
  throw platform::ExitRequest{0};
}

void NoSavedMission(core::Program& program) {
  core::ClearScreen(program);
  platform::Screen& screen = program.screen();
  core::UseRole(program, common::ColourRole::kLightRed);
  screen.Print("No previously saved mission data is available!");
  screen.NewLine();
  screen.NewLine();
  screen.Print("Use the F2 command to enter data.");
  screen.NewLine();
  screen.NewLine();
  core::AnyKeyPrompt(program);
}

// The order of the tests matters: a restored mission already has its name put back by RunMainMenu,
// yet its elements must be read before tracking. A named mission that is not in the restored state
// goes straight to tracking, and with only a last name left the stored set is rebuilt.
void Resume(core::Program& program) {
  common::MissionRecord& m = program.mission;
  if (m.resumeState == common::ResumeState::Restored) {
    shell::ReadElements(program);
  } else if (!m.missionName.empty()) {
    shell::StartTracking(program);
  } else if (m.lastMissionName.empty()) {
    NoSavedMission(program);
  } else {
    shell::RebuildFromStoredSet(program);
  }
}

}  // namespace

std::string ResumeEntryText(const std::string& missionName) {
  // The padding shrinks as the name grows: 10 characters get 27 spaces, and the line stays 55
  // characters long. Beyond 37 the difference is negative and is held at 0, since as a size it
  // would become enormous; the line then grows to the right.
  const int pad = 37 - static_cast<int>(missionName.size());
  return "Resume Mission  " + std::string(static_cast<std::size_t>(std::max(0, pad)), ' ') + "(" + missionName + ")";
}

void ShowMainMenu(core::Program& program) {
  // The tracking maps choose their station afresh after a visit to the menu.
  program.display.nearestStationChosen = false;
  core::ClearScreen(program);
  core::ShowHeader(program, core::kMenuClockRow);
  platform::Screen& screen = program.screen();
  screen.Locate(10, 1);
  for (const auto& e : kEntries) core::MenuLine(program, e.key, core::kNoState, e.text);
  core::MenuLine(program, "ENTER", core::kNoState, ResumeEntryText(program.mission.missionName));
  core::MenuLine(program, "ESC", core::kNoState, "Quit MERIDANE PLUS and Save Current Mission");
  screen.NewLine();
  core::SelectPrompt(program);
  // The hint on row 25 moves the cursor, so the prompt's position is kept here and restored at the
  // end.
  const int promptRow = screen.CursorRow();
  const int promptColumn = screen.CursorColumn();
  core::PrintAt(program, 25, 10, common::ColourRole::kLightGrey, "WHILE MAP IS DISPLAYED:  ");
  core::PrintRole(program, common::ColourRole::kGreen, "F1 = HELP  ");
  core::PrintRole(program, common::ColourRole::kYellow, "ENTER = Main Menu");
  screen.Locate(promptRow, promptColumn);
}

void RunMainMenu(core::Program& program) {
  common::MissionRecord& m = program.mission;
  for (;;) {
    // A pass shown from the predictions moved the clock only while it was watched.
    output::RestoreClockAfterPass(program.dataOutput, program.clock);
    program.screen().SetTextMode(25);
    program.screen().SetCursorVisible(false);
    if (program.machine.adapter == common::Adapter::kCga && program.colours.colourState != common::kColourNever) {
      program.colours.colourState = common::kColourOn;
    }
    const bool autoResume = program.keptCommandLine.find("/R") != std::string::npos || program.settings.readOnlyMode;
    // Runs without a key only while no mission is named. A failed rebuild clears the kept command
    // line, which ends the /R request, and sets rebuildRefused in read-only mode; without these
    // the continue below would retry forever.
    if (autoResume && m.missionName.empty() && !m.rebuildRefused) {
      shell::RebuildFromStoredSet(program);
      continue;
    }
    if (m.resumeState == common::ResumeState::Restored) {
      m.missionName = m.lastMissionName;
      // After a failed selection both names go, so the ENTER line does not offer the mission that
      // could not be read.
      if (m.lastSelectionFailed) {
        m.missionName.clear();
        m.lastMissionName.clear();
      }
    }
    if (program.display.quitOnMainMenu) {
      program.display.quitOnMainMenu = false;
      Quit(program);
    }
    ShowMainMenu(program);
    // Each known key leaves this inner loop and so redraws the menu; an unknown one sets back to
    // false and just waits again.
    for (bool back = false; !back;) {
      const std::string key = core::WaitKeyTicking(program);
      back = true;
      if (key == keys::kF2 || key == keys::kAltF2) {
        // Set before the selection, so the next pass no longer copies the last mission's name over
        // the outcome.
        m.resumeState = common::ResumeState::Active;
        shell::ReadElements(program);
      } else if (key == keys::kF3) {
        const int showPass = output::RunDataOutput(program, output::kDataOutputSetup);
        core::SplitOffset(program.clock);
        if (showPass == 1) shell::StartTracking(program);
      } else if (key == keys::kEnter) {
        Resume(program);
      } else if (key == keys::kEscape) {
        Quit(program);
      } else if (key == keys::kF1) {
        shell::ConvertKeplerian(program);
      } else if (key == keys::kF4) {
        RunTabulationProgram(program);
      } else if (key == keys::kF7) {
        PathsMenu(program);
        // The paths may have just changed, so the stations are loaded again.
        LoadStations(program);
      } else if (key == keys::kF9) {
        RunCommandShell(program);
      } else if (key == keys::kF6) {
        shell::RosterMenu(program);
      } else if (key == keys::kF10) {
        shell::OptionsMenu(program);
      } else if (key == keys::kF5) {
        shell::LaunchEntry(program);
      } else if (key == keys::kF8) {
        TimeMenu(program);
      } else {
        back = false;
      }
    }
  }
}

}  // namespace kalviro::shell
