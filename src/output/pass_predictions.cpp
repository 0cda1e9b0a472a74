/*
 * Searches 48-hour windows for passes of the loaded satellite over the home location, lists them
 * on the screen and copies the rows to the output channel if one is open. PredictPasses draws a
 * header, searches a window and asks what to do next, until the user stops, picks a pass or an
 * error ends the run. One Run object carries the pass count, the times of maximum, the resume
 * point and the error number from window to window. The search works in seconds after the element
 * set's epoch, and rows turn these into dates and times only when shown. Picking a pass shifts the
 * program clock to just before its maximum and returns 1; other endings return 0.
 */
#include "output/pass_predictions.h"

#include <array>
#include <cmath>
#include <string>

#include "common/calendar.h"
#include "common/number_text.h"
#include "orbit/earth_shape.h"
#include "orbit/script_arguments.h"
#include "output/data_records.h"
#include "output/pass_search.h"
#include "output/prediction_limits.h"
#include "platform/keys.h"
#include "core/console.h"
#include "core/program.h"
#include "core/program_clock.h"

namespace kalviro::output {

namespace {

using core::Program;

constexpr double kWindow_s = 172800.0;  // 48 hours
constexpr double kSecondsPerDay = 86400.0;
// Two digits at most, which is what EndOfWindow can read as a pass number.
constexpr int kMostPasses = 99;
constexpr double kShowBeforeMaximum_s = 30.0;
// Our own numbers for the run's error message: the orbit cannot be computed,
// the output channel failed.
constexpr int kModelErrorNumber = 6;
constexpr int kChannelErrorNumber = 57;

// Lives for one PredictPasses call, so numbering goes on through later windows and a pass from an
// earlier window can still be picked.
struct Run {
  Program& program;
  orbit::ObserverGeometry observer;
  orbit::Instant epoch;       // of the loaded set
  std::string zone;          // " UTC" or the local label
  double zoneOffset_s = 0.0;  // added to UTC for the times shown
  int count = 0;              // passes found this run (k)
  std::array<double, kMostPasses + 1> passTimes{};  // UTC Julian date of each maximum
  // The huge negative start lets the window's own start win the max in SearchWindow until a pass
  // has been found.
  double resumeAfter_s = -1e300;  // the last LOS: a new window goes on after it
  int errorNumber = 0;
  bool hostZoneShown = false;  // local times in the host's zone: its offset follows the date
};

// Date and time of t seconds after the epoch, as shown: counted from the
// day's 0 h, so that a whole second stays whole (a pass at midnight shows
// 00:00:00 of its own day).
struct Shown {
  std::string date, time;
};
// In the host's zone the offset is looked up for the pass's own moment, so passes on either side
// of a clock change each get the right local time.
Shown ShownTime(const Run& run, double t) {
  const double offset_s =
      run.hostZoneShown
          ? core::ZoneAtUtc(run.program.clock, run.program.satellite.elementSet.epochJulianDate + t / kSecondsPerDay)
                .offsetSeconds
          : run.zoneOffset_s;
  const orbit::Instant at = orbit::InstantAfter(run.epoch, t + offset_s);
  // Rounding comes before the split into days so that a carry moves the date as well: 86399.7
  // becomes 86400, days is 1, and the row shows 0 s of the next day.
  const double seconds = std::round(at.seconds);
  const double days = std::floor(seconds / kSecondsPerDay);
  // The extra half day asks for the date at noon, well clear of either midnight.
  const common::CalendarDateResult date = common::CalendarDate(at.dayJulianDate + days + 0.5);
  return {date.text, common::TimeText(seconds - days * kSecondsPerDay)};
}

std::string DurationText(double seconds) { return common::TimeText(seconds, 0, " "); }

// No open channel counts as success, so the table then goes to the screen alone. A failed write
// leaves its number in the run, where SearchWindow and PredictPasses look for it; PageHeader and
// PassRow ignore the result.
bool WriteChannel(Run& run, const std::string& text) {
  core::DataOutputState& out = run.program.dataOutput;
  if (!out.channel) return true;
  if (out.channel->Write(text)) return true;
  run.errorNumber = kChannelErrorNumber;
  return false;
}

// The four lines for "no satellite", or the three for an orbit too high.
bool Preconditions(Program& program) {
  const double n = program.satellite.elementSet.meanMotion;
  if (n >= kLowestMeanMotion) return true;
  core::ClearScreen(program);
  platform::Screen& screen = program.screen();
  auto line = [&](common::ColourRole role, const std::string& text) {
    core::PrintRole(program, role, text);
    screen.NewLine();
  };
  // Exactly 0 is taken as no satellite loaded; a low but nonzero value gets the text about the
  // orbit instead.
  if (n == 0.0) {
    line(common::ColourRole::kLightRed, "Before calculating predictions, you MUST select a satellite");
    line(common::ColourRole::kLightRed, "and display its ground track on the screen! Once the ground");
    line(common::ColourRole::kLightRed, "track is displayed, press ENTER to return to the Main Menu");
    line(common::ColourRole::kLightRed, "and then repeat this request.");
  } else {
    line(common::ColourRole::kYellow, "The prediction algorithms are intended for satellites with");
    line(common::ColourRole::kYellow, "orbits having Mean Motion greater than 1.5. This satellite");
    line(common::ColourRole::kYellow, "has a Mean Motion of " + common::FormatPicture("##.##", n) + ", near or above geosynchronous");
    line(common::ColourRole::kYellow, "orbit.");
  }
  screen.NewLine();
  core::UseRole(program, common::ColourRole::kYellow);
  core::AnyKeyPrompt(program);
  // PredictPasses returns at once after a refusal, so the channel has to be closed here.
  program.dataOutput.channel.reset();
  return false;
}

void PageHeader(Run& run) {
  Program& program = run.program;
  const std::string& z = run.zone;
  const std::string& number = program.satellite.elementSet.noradText;
  core::ClearScreen(program);
  core::PrintAt(program, 25, 1, common::ColourRole::kLightRed, "Press ENTER to stop ...");
  core::PrintAt(program, 1, 1, common::ColourRole::kLightGrey,
                 "  ┌─────────" + number + " AOS─────────┐┌───MAX VISIBILITY───┐┌───────LOS──────┐");
  program.screen().NewLine();
  core::PrintRole(program, common::ColourRole::kLightGrey,
                   " #  " + z + " Date" + z + " Time     Azm " + z + " Time  Alt    Azm " + z + " Time     Azm Duration");
  program.screen().NewLine();
  // The screen is cleared for each window, but the channel is one running text: once a pass has
  // been counted, later rows follow on without another heading.
  if (program.dataOutput.channel && run.count == 0) {
    WriteChannel(run, "   --------#" + number + " AOS--------  --MAX VISIBILITY--  ------LOS------\r\n");
    WriteChannel(run, " #  " + z + " Date" + z + " Time    Azm " + z + " Time Alt   Azm " + z + " Time    Azm Duration\r\n");
  }
}

// Prints run.count as the row's number, so the caller must raise the count first. The channel gets
// the same values as the screen, without colours and degree signs.
void PassRow(Run& run, const core::Pass& pass) {
  Program& program = run.program;
  const Shown aos = ShownTime(run, pass.aos_s), max = ShownTime(run, pass.max_s), los = ShownTime(run, pass.los_s);
  const std::string number = common::FormatPicture("## ", run.count);
  // A pass that never climbs to the minimum elevation is listed, greyed.
  const bool low = pass.maxElevation_deg < program.settings.minimumElevation_deg;
  auto role = [low](common::ColourRole normal) { return low ? common::ColourRole::kDarkGrey : normal; };
  core::PrintRole(program, role(common::ColourRole::kWhite), number);
  core::PrintRole(program, role(common::ColourRole::kLightGreen), aos.date + " " + aos.time + "  " + common::FormatPicture("###.#°  ", pass.aosAzimuth_deg));
  core::PrintRole(program, role(common::ColourRole::kLightCyan), max.time + "  " + common::FormatPicture("##° ", pass.maxElevation_deg) +
                                    common::FormatPicture("###.#°  ", pass.maxAzimuth_deg));
  core::PrintRole(program, role(common::ColourRole::kLightRed), los.time + "  " + common::FormatPicture("###.#° ", pass.losAzimuth_deg));
  core::PrintRole(program, role(common::ColourRole::kYellow), DurationText(pass.Duration_s()));
  program.screen().NewLine();
  WriteChannel(run, number + aos.date + " " + aos.time + "  " + common::FormatPicture("###.#  ", pass.aosAzimuth_deg) +
                        max.time + "  " + common::FormatPicture("## ", pass.maxElevation_deg) +
                        common::FormatPicture("###.#  ", pass.maxAzimuth_deg) + los.time + "  " +
                        common::FormatPicture("###.# ", pass.losAzimuth_deg) + DurationText(pass.Duration_s()) + "\r\n");
}

// The progress text, drawn alternately as "calculating ..." and blanks once
// a second of searching has passed.
struct Progress {
  Program& program;
  int row = 1, column = 1;
  double lastChange = 0.0;
  bool shown = false;
  // Runs each time the search asks whether to stop, and the one-second test keeps the text from
  // flickering.
  void Tick() {
    const double now = program.platform.clock().MonotonicSeconds();
    if (now - lastChange < 1.0) return;
    lastChange = now;
    shown = !shown;
    // Pass rows are printed at the cursor, so it must be put back after the progress text has
    // moved it.
    const int keepRow = program.screen().CursorRow(), keepColumn = program.screen().CursorColumn();
    core::PrintAt(program, row, column, common::ColourRole::kLightRed, shown ? "calculating ..." : std::string(15, ' '));
    program.screen().Locate(keepRow, keepColumn);
  }
};

// Both done and stopped lead to the prompt at the end of the window; failed leads to the error
// message.
enum class WindowEnd { done, stopped, failed };

// One 48-hour window: the rows of every pass with its AOS in it.
WindowEnd SearchWindow(Run& run, double start_s, double& elapsed_s) {
  Program& program = run.program;
  platform::Clock& clock = program.platform.clock();
  const double began = clock.MonotonicSeconds();
  Progress progress{program, program.screen().CursorRow(), program.screen().CursorColumn(), began, false};
  bool keyPressed = false;
  // Asked by the finder during its search and by the loop between passes. Polling takes the key
  // away, so keyPressed remembers it; otherwise a later call would find no key and the search
  // would go on.
  auto stop = [&] {
    progress.Tick();
    if (!program.platform.PollKeyNoWait().empty()) keyPressed = true;
    return keyPressed;
  };
  PassFinder finder(program.satellite.elementSet, program.satellite.propagator, run.observer);
  // A pass may set after the window in which it rose. If a window starting at 0 ends at 172800 s
  // and the last LOS is at 172900 s, the next search begins at 172901 s and does not list that
  // pass again.
  double from = std::max(start_s, run.resumeAfter_s);
  WindowEnd end = WindowEnd::done;
  // Also keeps the index into passTimes within the array, whose last element is number 99.
  while (run.count < kMostPasses) {
    core::Pass pass;
    // The end is counted from the window's start, not from the moving search position, so resuming
    // after a pass does not lengthen the window.
    const PassSearchOutcome outcome = finder.Next(from, start_s + kWindow_s, pass, stop);
    if (outcome == PassSearchOutcome::stopped) {
      end = WindowEnd::stopped;
      break;
    }
    if (outcome == PassSearchOutcome::modelFailed || outcome == PassSearchOutcome::decayed) {
      run.errorNumber = kModelErrorNumber;
      end = WindowEnd::failed;
      break;
    }
    // Not an error: the window ends as done, and the user can still ask for the next 48 hours.
    if (outcome == PassSearchOutcome::alwaysInView) {
      core::PrintRole(program, common::ColourRole::kYellow, "The satellite stays in view: no rise or set within 48 hours.");
      program.screen().NewLine();
      break;
    }
    if (outcome == PassSearchOutcome::windowEnded) break;
    // Numbers start at 1, so element 0 of passTimes stays unused and the number typed at the
    // prompt is the index.
    ++run.count;
    // Kept as a UTC Julian date because ShowPass subtracts the program clock's UTC Julian date
    // from it.
    run.passTimes[static_cast<std::size_t>(run.count)] =
        program.satellite.elementSet.epochJulianDate + pass.max_s / kSecondsPerDay;
    PassRow(run, pass);
    // Catches a channel failure from this row or from the header before it.
    if (run.errorNumber != 0) {
      end = WindowEnd::failed;
      break;
    }
    // One second past the LOS, so that the next search does not start inside the pass just listed.
    run.resumeAfter_s = pass.los_s + 1.0;
    from = run.resumeAfter_s;
    if (stop()) {
      end = WindowEnd::stopped;
      break;
    }
  }
  elapsed_s = std::floor(clock.MonotonicSeconds() - began);
  return end;
}

// Blanks its lines first, since it is also called to redraw the prompt after a number that was too
// large. The prompt is printed last because EndOfWindow takes the cursor column after it as the
// place for the typed digits.
void ShowElapsedAndPrompt(Run& run, int row, double elapsed_s) {
  Program& program = run.program;
  core::PrintAt(program, 25, 1, common::ColourRole::kLightGrey, std::string(30, ' '));
  core::PrintAt(program, row, 1, common::ColourRole::kLightGrey, std::string(30, ' '));
  core::PrintAt(program, row + 1, 1, common::ColourRole::kLightGrey, std::string(70, ' '));
  core::PrintAt(program, row, 1, common::ColourRole::kLightGrey, "Elapsed time =" + common::PlainNumber(elapsed_s) + "seconds");
  core::PrintAt(program, row + 1, 1, common::ColourRole::kWhite, "Repeat for NEXT 48 HOURS or DISPLAY PASS [N,y,pass#]:  ");
}

void ShowError(Run& run) {
  Program& program = run.program;
  platform::Screen& screen = program.screen();
  screen.NewLine();
  core::PrintRole(program, common::ColourRole::kWhite, "Error" + common::PlainNumber(run.errorNumber) + "in Data Output!");
  screen.NewLine();
  screen.NewLine();
  core::UseRole(program, common::ColourRole::kYellow);
  core::AnyKeyPrompt(program);
}

std::string Key(Program& program) {
  std::string key = core::WaitKey(program);
  // The cast matters: toupper is undefined for negative values other than EOF, which a plain char
  // may hold.
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

// Reads the answer at the end of a window: 0 next window, -1 stop, or the
// number of the pass to show.
int EndOfWindow(Run& run, double elapsed_s) {
  Program& program = run.program;
  platform::Screen& screen = program.screen();
  // Room for the two lines below the table.
  while (screen.CursorRow() > 23) screen.NewLine();
  const int row = screen.CursorRow();
  // The outer loop redraws the prompt, the next one waits for a usable first key, and the
  // innermost reads an optional second digit.
  for (;;) {
    ShowElapsedAndPrompt(run, row, elapsed_s);
    const int promptColumn = screen.CursorColumn();
    for (;;) {
      std::string key = Key(program);
      // Enter takes the default, the capital N of the prompt.
      if (key == platform::keys::kEnter) key = "N";
      if (key == "Y") return 0;
      if (key == "N") return -1;
      // A leading 0 is ignored, so the number is at least 1.
      if (key.size() != 1 || key[0] < '1' || key[0] > '9') continue;
      program.dataOutput.channel.reset();
      core::PrintRole(program, common::ColourRole::kWhite, key);
      int number = key[0] - '0';
      for (;;) {
        const std::string next = Key(program);
        if (next == platform::keys::kEnter) break;
        // A second digit ends the entry without Enter: 1 then 2 gives 1 * 10 + 2 = 12. For pass 1
        // itself Enter is needed, and other keys are ignored.
        if (next.size() == 1 && next[0] >= '0' && next[0] <= '9') {
          core::PrintRole(program, common::ColourRole::kWhite, next);
          number = number * 10 + (next[0] - '0');
          break;
        }
      }
      // The count covers the whole run, not just the window on the screen.
      if (number <= run.count) return number;
      program.platform.speaker.Beep(program.platform.clock().Now().seconds);
      screen.Locate(row + 1, promptColumn);
      break;
    }
  }
}

// Moves the simulated clock so that it reads 30 s before the chosen maximum. For a maximum half a
// day ahead of the clock, the offset grows by 0.5 - 30 / 86400, about 0.49965 days. The clock is
// read first so that the difference is taken from the present moment.
void ShowPass(Run& run, int number) {
  Program& program = run.program;
  common::ProgramClock& clock = program.clock;
  core::ReadClock(clock, program.platform.clock());
  core::DataOutputState& out = program.dataOutput;
  // Saved only if no pass clock is in force yet; a second pick would otherwise replace the saved
  // offset with that of the earlier pass.
  if (!out.passClockTemporary) out.savedOffsetDays = clock.simulatedOffsetDays;
  out.passClockTemporary = true;
  clock.simulatedOffsetDays +=
      run.passTimes[static_cast<std::size_t>(number)] - clock.utcJulianDate - kShowBeforeMaximum_s / kSecondsPerDay;
  core::SplitOffset(clock);
  // Read again so that the clock's fields follow the new offset.
  core::ReadClock(clock, program.platform.clock());
}

}  // namespace

int PredictPasses(Program& program) {
  if (!Preconditions(program)) return 0;
  orbit::SetPreciseMode(program.satellite.propagator, program.settings.preciseMode);
  const common::ObserverLocation& home = program.settings.homeLocation;
  Run run{program, orbit::ObserverGeometryFor(home.latitude, home.longitude, home.elevation),
          orbit::EpochInstant(program.satellite.elementSet), "", 0.0};
  // For predictions the tens digit chooses the time zone, 1 for local and otherwise UTC, not the
  // length unit as in the data records.
  const bool local = TensDigitOf(program.settings.dataOutput.dataCode) == 1;
  // The table's columns have room for a 4-character label.
  run.zone = local ? core::LocalZoneLabel(program.clock, 4) : program.settings.utcLabel;
  run.zoneOffset_s = local ? program.clock.zoneOffsetSeconds : 0.0;
  run.hostZoneShown = local && program.clock.hostZone;

  core::ReadClock(program.clock, program.platform.clock());
  // The first window starts on a whole UTC minute about ten minutes ago, and
  // the search's grid of whole seconds runs from it: the grid of
  // "kalviro passes", so the two give the same passes from the same start.
  const double day = std::floor(program.clock.utcJulianDate - 0.5) + 0.5;
  // At 10:23:45 the day has run 37425 s, which gives a minute of 37380; less 600 this is 36780, or
  // 10:13:00. Just after 0 h the result is negative and still counts from the same day.
  const double minute = std::floor((program.clock.utcJulianDate - day) * kSecondsPerDay / 60.0) * 60.0;
  double start = orbit::SecondsSinceEpoch(run.epoch, {day, minute - 600.0});
  for (;;) {
    PageHeader(run);
    double elapsed = 0.0;
    const WindowEnd end = SearchWindow(run, start, elapsed);
    // The error number is tested as well, because a header that could not be written leaves a
    // window without passes marked as done.
    if (end == WindowEnd::failed || run.errorNumber != 0) {
      ShowError(run);
      return 0;
    }
    // A search stopped by a key comes here too, so the passes found so far can be picked.
    const int answer = EndOfWindow(run, elapsed);
    if (answer == 0) {
      // Windows follow on from each other's start, wherever the last pass ended.
      start += kWindow_s;
      continue;
    }
    program.dataOutput.channel.reset();
    if (answer < 0) return 0;
    ShowPass(run, answer);
    return 1;
  }
}

}  // namespace kalviro::output
