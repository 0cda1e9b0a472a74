/*
 * Takes the program from its command line to the main menu. RunProgram first lets StartUp fill the
 * shared program record: machine facts and default settings, then what the files supply, and last
 * the command-line switches, so a later source overrides an earlier one. The coprocessor warning,
 * when needed, and the title screen are then drawn from that record, each followed by a wait that
 * a key cuts short. If no UTC offset has been set, the set-up menus run and their choices are
 * saved before the main menu opens.
 */
#include "shell/startup.h"

#include <cmath>
#include <optional>

#include "common/number_text.h"
#include "display/adapter.h"
#include "display/view_state.h"
#include "core/console.h"
#include "shell/machine.h"
#include "shell/main_menu.h"
#include "shell/mission_file.h"
#include "shell/paths_menu.h"
#include "core/program_clock.h"
#include "shell/settings_file.h"
#include "shell/station_table.h"
#include "shell/utc_offset_menu.h"

namespace kalviro::shell {

namespace {

constexpr double kTitleWaitSeconds = 15.0;
constexpr double kShortTitleWaitSeconds = 5.0;
constexpr double kWarningWaitSeconds = 10.0;

// Waits for a key or until the given whole seconds of the computer's timer
// have passed; with a clock row the clock lines are refreshed every second.
void WaitKeyOrSeconds(core::Program& program, double seconds, int clockRow) {
  platform::Clock& computerClock = program.platform.clock();
  // Both ends are cut to whole seconds, so the wait can be up to a second short: started at 100.7
  // with 15 seconds, it ends when the timer reaches 115.0, after 14.3 seconds.
  const double start = std::floor(computerClock.MonotonicSeconds());
  for (;;) {
    // Asleep until the timer's next whole second, or sooner the clock lines' next one.
    platform::WakeUp wake;
    wake.atNextTimerSecond = true;
    // Row 0 means that no clock lines are on the screen, so there is no second wake-up to ask for.
    wake.atNextSecond = clockRow > 0;
    wake.secondOffset_s = program.clock.offsetSeconds;
    if (!program.platform.PollKeyUntil(wake).empty()) return;
    if (std::floor(computerClock.MonotonicSeconds()) - start >= seconds) return;
    if (clockRow > 0) {
      core::ReadClock(program.clock, computerClock);
      // The timer's second and the clock's second need not change together, so a wake-up can find
      // the second already shown; the lines are then left alone.
      if (program.clock.localSecondOfMinute != program.clockLinesSecond) ShowClockLines(program, clockRow);
    }
  }
}

// The order matters: defaults come before the files that replace them, and the switches come after
// both.
void StartUp(core::Program& program) {
  DetectProcessor(program.machine);
  program.machine.monochromeOption = program.CommandLineHas("/M");
  program.settings.version = common::kVersion;
  program.settings.readOnlyMode = false;
  program.settings.homeLocation = common::DefaultHomeLocation();
  program.settings.secondLocation = common::ObserverLocation{};
  // This marks the offset as not chosen. If the settings file brings none either, the tests
  // against -90 here and in RunProgram still see the mark.
  program.settings.utcOffsetHours = common::kUtcOffsetNotSet;
  program.clock.simulatedOffsetDays = 0.0;
  core::SplitOffset(program.clock);
  program.settings.printerLogging = common::Switch::kOff;
  program.keptCommandLine = program.commandLine;

  if (!display::DetectAdapter(program)) display::ShowAdapterFailure(program.platform);
  program.demonstrationRequested = program.CommandLineHas("/SS");
  // What killed saves left behind is tidied before the files are read.
  program.platform.files.RemoveStaleTemporaries();
  // Comes before the presence test, so that missionFilePresent describes the directory as recovery
  // leaves it.
  RecoverMissionFile(program);
  program.missionFilePresent = program.platform.files.OpenForReading(kMissionFileName) != nullptr;
  const core::PathParts start = core::SplitPath(CurrentDirectory(program));
  program.startupDrive = start.drive;
  program.startupDirectory = start.directory;

  // Must follow the defaults above, which would otherwise overwrite the loaded values. The time
  // zone, the station file name and the map colours used below all come from these settings.
  LoadSettings(program);
  core::ApplyTimeZone(program.clock, program.settings);
  // Until the zone is set the clock lines use the host's zone (UTC where the
  // host names none) instead of an offset of -99 hours; nothing of it is stored.
  if (program.settings.utcOffsetHours <= -90.0) core::UseHostZone(program.clock);
  LoadStations(program);

  // Only EGA and VGA without /M get a colour table. Hercules and /M also rule colour out through
  // colourState, while a CGA adapter without /M gets the table without colour and keeps its
  // colourState.
  const bool colour = (program.machine.adapter == common::Adapter::kEga || program.machine.adapter == common::Adapter::kVga) &&
                      !program.machine.monochromeOption;
  if (program.machine.monochromeOption || program.machine.adapter == common::Adapter::kHercules) {
    program.colours.colourState = common::kColourNever;
  }
  BuildColourTable(program.colours, colour, program.settings.userMapColours);
  // Last, so that a switch beats the settings file: with map features on in the file and -L on the
  // command line, they end up off.
  ApplyCommandLineSwitches(program);
}

}  // namespace

// A switch that is absent leaves its setting as it was. For /M only colourState changes here; the
// colour table is not rebuilt.
void ApplyCommandLineSwitches(core::Program& program) {
  common::DisplayFeatures& f = program.settings.features;
  if (program.CommandLineHas("/M")) program.colours.colourState = common::kColourNever;
  // The minus sign is tested last, so it wins when both are given.
  struct Pair {
    const char* on;
    const char* off;
    // Points into the program's own settings, so a write through it takes effect there directly.
    common::Switch* feature;
  };
  const Pair pairs[] = {{"+L", "-L", &f.mapFeatures}, {"+R", "-R", &f.lakesAndRivers}, {"+V", "-V", &f.localCircles}};
  for (const auto& p : pairs) {
    if (program.CommandLineHas(p.on)) *p.feature = common::Switch::kOn;
    if (program.CommandLineHas(p.off)) *p.feature = common::Switch::kOff;
  }
  // This switch and /P can only turn something on; there is no minus form to turn it off for one
  // run. On a CGA adapter RunProgram turns the stations off again.
  if (program.CommandLineHas("+T")) f.trackingStations = common::Switch::kOn;
  if (program.CommandLineHas("/P")) program.settings.preciseMode = true;
}

// Holds the screen until a key or the time limit, then clears it for the title screen. It passes
// clock row 0 because it draws no clock lines.
void ShowCoprocessorWarning(core::Program& program) {
  ClearScreen(program);
  struct Line {
    int row;
    common::ColourRole role;
    std::string text;
  };
  const Line lines[] = {
      {3, common::ColourRole::kLightRed, "** CAUTION **"},
      {5, common::ColourRole::kLightRed, "MERIDANE PLUS has detected NO MATH COPROCESSOR CHIP!"},
      {7, common::ColourRole::kWhite, ProcessorText(program.machine)},
      {8, common::ColourRole::kWhite, CoprocessorText(program.machine)},
      {10, common::ColourRole::kLightGrey, "KALVIRO requires a Math Coprocessor Chip for acceptable performance."},
      {12, common::ColourRole::kCyan, "Calculation and map drawing times will be VERY SLOW. There is no"},
      {13, common::ColourRole::kCyan, "remedy except to add a Math Coprocessor Chip to your computer."},
      {16, common::ColourRole::kLightGrey, "Users without a coprocessor should consider using"},
      {18, common::ColourRole::kLightGreen, "MERIDANE"},
      {20, common::ColourRole::kLightGrey, "which is my original, simplified tracking program."},
      {23, common::ColourRole::kRed, "Press any key to continue ..."},
  };
  for (const auto& line : lines) {
    UseRole(program, line.role);
    CentreText(program, line.text, line.row);
  }
  program.screen().SetCursorVisible(false);
  WaitKeyOrSeconds(program, kWarningWaitSeconds, 0);
  ClearScreen(program);
}

// Draws only and returns at once; the caller does the waiting and passes the same clock row, so
// that the refreshed clock lines land on the ones drawn here. The mission and element file lines
// are left out when their text is empty.
void ShowTitleScreen(core::Program& program) {
  ShowHeader(program, core::kTitleClockRow);
  // The maker's notice: this program's own facts.
  UseRole(program, common::ColourRole::kLightGrey);
  CentreText(program, "Kalviro " + std::to_string(common::kVersion) + " - free software under the MIT licence", 20);
  CentreText(program, "Maps: GSHHG (Wessel & Smith), LGPL   Cities: GeoNames, CC BY 3.0", 21);
  const common::MissionRecord& m = program.mission;
  if (!m.lastMissionName.empty()) {
    UseRole(program, common::ColourRole::kLightCyan);
    CentreText(program, "Last Mission = " + m.lastMissionName, 13);
  }
  if (!program.settings.elementFilePath.empty()) {
    UseRole(program, common::ColourRole::kLightBlue);
    CentreText(program, "2-Line Elements File = " + program.settings.elementFilePath, 14);
  }
  UseRole(program, common::ColourRole::kLightGreen);
  CentreText(program, ProcessorText(program.machine), 16);
  CentreText(program, CoprocessorText(program.machine), 17);
  CentreText(program, std::string("Display = ") +
                          display::AdapterName(program.machine.adapter, program.machine.monochromeOption),
             18);
  // The version is held in hundredths, so 150 stands for 1.5; dividing by 100.0 and not by 100
  // keeps the fraction.
  if (program.machine.processorClass != 1 && program.machine.clockUtilityVersion != 0) {
    UseRole(program, common::ColourRole::kLightGrey);
    CentreText(program,
               "Temporix Version " + common::FormatPicture("#.##", std::fabs(program.machine.clockUtilityVersion / 100.0)) +
                   " detected!",
               7);
  }
}

void RunProgram(core::Program& program) {
  // The view can be described while the program runs, and not after.
  struct DescribedView {
    // The callback keeps a reference to the program, so it must not outlive this run. The
    // destructor clears it on a normal return and also when a fatal error unwinds the stack.
    explicit DescribedView(core::Program& p) : platform(p.platform) {
      platform.describeView = [&p] { return display::ViewStateJson(display::CaptureViewState(p)); };
    }
    ~DescribedView() { platform.describeView = nullptr; }
    // A copy's destructor would clear the callback while the first object still needs it, so
    // copying is ruled out.
    DescribedView(const DescribedView&) = delete;
    DescribedView& operator=(const DescribedView&) = delete;
    platform::Platform& platform;
  } described(program);
  StartUp(program);
  platform::Screen& screen = program.screen();
  screen.SetTextMode(25);
  screen.SetCursorVisible(false);
  ClearScreen(program);
  if (program.machine.noCoprocessor) ShowCoprocessorWarning(program);
  // This platform has no clock-correction utility: detection reports version 0.
  program.machine.clockUtilityVersion = 0;
  ShowTitleScreen(program);
  // Either /R or read-only mode shortens the title wait from 15 to 5 seconds.
  const bool shortWait = program.CommandLineHas("/R") || program.settings.readOnlyMode;
  WaitKeyOrSeconds(program, shortWait ? kShortTitleWaitSeconds : kTitleWaitSeconds, core::kTitleClockRow);

  common::DisplayFeatures& f = program.settings.features;
  // Stations stay on only if they are switched on and the adapter is not CGA. This runs after
  // StartUp, so it also overrides +T.
  if (!(common::IsOn(f.trackingStations) && program.machine.adapter != common::Adapter::kCga)) f.trackingStations = common::Switch::kOff;

  // True until an offset has been chosen, since real UTC offsets lie far above -90 hours. StartUp
  // may have put the clock on the host's zone, so the zone is applied again after the menu.
  // Stations are reloaded after the paths menu in case the station file is now found elsewhere,
  // and saving comes last so that it covers both menus.
  if (program.settings.utcOffsetHours <= -90.0) {
    UtcOffsetMenu(program);
    core::ApplyTimeZone(program.clock, program.settings);
    PathsMenu(program);
    LoadStations(program);
    SaveSettings(program);
  }
  RunMainMenu(program);
}

}  // namespace kalviro::shell
