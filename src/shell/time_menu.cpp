/*
 * Turns typed times, dates and mission elapsed times into either a changed computer clock or an
 * offset in days that the program's clock adds to real time. TimeMenu saves that offset and sets
 * it to zero before any screen opens, so a screen's first pass starts from real time, and ENTER in
 * the menu puts the saved value back. The entry screens apply what was typed before they ask for
 * confirmation, so repeating a screen starts from the state the last round left. TypedTime also
 * lets an accepted time set the UTC label, which the mission texts then follow.
 */
#include "shell/time_menu.h"

#include <cmath>

#include "common/calendar.h"
#include "common/number_text.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "core/console.h"
#include "core/program_clock.h"
#include "shell/utc_offset_menu.h"

namespace kalviro::shell {

namespace {

namespace keys = platform::keys;

// The screens take only ENTER as acceptance; whatever else the prompt returns starts the screen
// again.
constexpr const char* kConfirmText = "Press ENTER to accept, SPACE BAR to repeat: ";
constexpr const char* kUtcHint = "(Add 'U' for UTC or 'G' for GMT)";

// The total and the parts derived from it must change together. A new total without SplitOffset
// would leave the parts describing the old offset.
void SetOffset(common::ProgramClock& clock, double days) {
  clock.simulatedOffsetDays = days;
  core::SplitOffset(clock);
}

void ShowTimeMenu(core::Program& program) {
  ClearScreen(program);
  ShowHeader(program, core::kMenuClockRow);
  UseRole(program, common::ColourRole::kLightRed);
  CentreText(program, "ACTUAL SYSTEM DATE AND TIME SHOWN ABOVE", 10);
  if (program.machine.clockUtilityVersion != 0) {
    UseRole(program, common::ColourRole::kLightMagenta);
    CentreText(program, "(Assisted by TEMPORIX)", 11);
  }
  program.screen().Locate(13, 1);
  MenuLine(program, "F1", core::kNoState, "Restore SYSTEM date and time (use \"real time\")");
  MenuLine(program, "F2", core::kNoState, "Set DOS SYSTEM CLOCK using calendar date and time");
  MenuLine(program, "F3", core::kNoState, "Set SIMULATED date and time using calendar date and time");
  // TimeMenu tests the same condition before it acts on F4, so the key is dead whenever its line
  // is not shown. Keep both tests alike.
  if (program.mission.launchTime > 0.0)
    MenuLine(program, "F4", core::kNoState, "Set SIMULATED date and time using Mission Elapsed Time");
  program.screen().NewLine();
  if (program.machine.clockUtilityVersion != 0)
    MenuLine(program, "F9", core::kNoState, "Display Current TEMPORIX Corrections");
  MenuLine(program, "F10", core::kNoState, "Set UTC OFFSET and DAYLIGHT Flag");
  program.screen().NewLine();
  MenuLine(program, "ENTER", core::kNoState, "Return to MAIN MENU");
  program.screen().NewLine();
  SelectPrompt(program);
  program.screen().SetCursorVisible(true);
}

// The opening of the set-clock and simulated-time screens: a warning on row
// 10, the hint on row 12, and the UTC hint below the time entry's column.
void ShowEntryScreen(core::Program& program, std::string_view warning, int column) {
  ClearScreen(program);
  ShowHeader(program, core::kMenuClockRow);
  UseRole(program, common::ColourRole::kLightRed);
  CentreText(program, warning, 10);
  UseRole(program, common::ColourRole::kYellow);
  CentreText(program, "Press ENTER to leave an item unchanged", 12);
  // The callers later print their date prompt at this same row and column. The prompt's trailing
  // blanks must stay long enough to cover the 32 characters of the hint.
  PrintAt(program, 15, column, common::ColourRole::kLightCyan, kUtcHint);
}

}  // namespace

core::ParsedTime TypedTime(core::Program& program, const std::string& typed) {
  // Kind 1 is a time without a zone letter, taken as local, and kind 2 one marked as UTC. The
  // label must be updated before the mission texts, which are built with it.
  const core::ParsedTime time = core::ParseTime(typed);
  // A text that is no time leaves everything as it was, the label included.
  if (time.kind > 0) {
    core::UpdateUtcLabel(program.settings, typed);
    core::RefreshMissionTexts(program.mission, program.settings.utcLabel, program.satellite.elementSet.epochJulianDate);
  }
  return time;
}

namespace {

// Sets the computer's clock to a local time of day (the date kept) or a local
// date (the time of day kept). The offset is 0 on these screens, so the last
// reading is the computer's own local time.
void SetComputerTimeOfDay(core::Program& program, double localSeconds) {
  // A clock that holds local time takes the seconds as they are, and the zone offset remembered
  // for it is dropped because it belongs to the earlier setting. Another clock needs a full
  // instant, worked out from the local date and time.
  platform::Clock& computerClock = program.platform.clock();
  if (computerClock.ReadsLocalTime()) {
    computerClock.SetTimeOfDay(localSeconds);
    program.clock.localClockZoneOffsetSeconds.reset();
    return;
  }
  // The fresh reading supplies the date to keep. Without it, a midnight passed while the user was
  // typing would put the clock back a day.
  core::ReadClock(program.clock, computerClock);
  computerClock.SetTo(core::ComputerClockReadingFor(program.clock, program.clock.localDate, localSeconds));
}

void SetComputerDate(core::Program& program, double localDate) {
  platform::Clock& computerClock = program.platform.clock();
  if (computerClock.ReadsLocalTime()) {
    // The clock takes year, month and day, so the Julian date is converted back first.
    const common::CalendarDateResult d = common::CalendarDate(localDate);
    computerClock.SetDate({d.year, d.month, d.day});
    program.clock.localClockZoneOffsetSeconds.reset();
    return;
  }
  core::ReadClock(program.clock, computerClock);
  // Only the part of the second is taken from this reading, 0.25 from 3600.25 for example. It is
  // added to the local seconds so that a change of date does not also shift the time of day.
  const double now = computerClock.Now().seconds;
  const double fraction = now - std::floor(now);
  computerClock.SetTo(core::ComputerClockReadingFor(program.clock, localDate, program.clock.localSeconds + fraction));
}

// The real local time and date (no simulated offset), as the simulated-time
// screen counts from them.
common::ProgramClock RealLocalTime(const common::ProgramClock& clock, platform::Clock& computerClock) {
  // Works on a copy, so the caller's simulated offset and texts stay as they are while the real
  // time is looked up.
  common::ProgramClock real = clock;
  real.simulatedOffsetDays = 0.0;
  core::SplitOffset(real);
  core::ReadClock(real, computerClock);
  return real;
}

}  // namespace

double MetOffsetDays(double launchTime, double metDays, double realLocalDate, double realLocalSeconds,
                     double zoneOffsetSeconds) {
  // Real UTC is the local date plus (local seconds - zone offset) / 86400, and the result is
  // launch + MET minus that. With launch 2450000.5, MET 1.5, local date 2450010.5, 43200 seconds
  // and a zone of -18000, it is -10 - 0.708333 + 1.5 = -9.208333 days. Subtracting the two large
  // dates first keeps the digits of the fraction.
  return launchTime - realLocalDate + (zoneOffsetSeconds - realLocalSeconds) / 86400.0 + metDays;
}

// Each entry takes effect as soon as it is typed, before the confirm prompt. Repeating the screen
// asks again but does not undo a change already made.
void SetClockScreen(core::Program& program) {
  common::ProgramClock& c = program.clock;
  platform::Clock& computerClock = program.platform.clock();
  for (;;) {
    ShowEntryScreen(program, "CAUTION: This function will change the computer's SYSTEM CLOCK!", 15);
    PrintAt(program, 14, 15, common::ColourRole::kLightGreen, "Enter TIME (HH:MM:SS):                ");
    program.screen().SetCursorVisible(true);
    const core::ParsedTime time = TypedTime(program, EditLine(program));
    if (time.kind > 0) {
      double seconds = time.hours * 3600.0;
      // A UTC entry becomes local here and can leave the day: 23:30 in a zone of +3600 gives 88200
      // seconds, which wraps to 1800. The half second for rounding is added before the wrap, so a
      // value just under midnight becomes 0 and not 86400.
      if (time.kind == 2) seconds += c.zoneOffsetSeconds;
      // Whole seconds, as the time text holds them; the date stays as it is.
      SetComputerTimeOfDay(program, std::floor(common::WrapSeconds(seconds + 0.5)));
    }
    core::ReadClock(c, computerClock);
    PrintAt(program, 14, 53, common::ColourRole::kYellow, c.localTimeText + c.zoneLabel);
    PrintAt(program, 15, 15, common::ColourRole::kLightGreen, "Enter DATE (MM/DD/YYYY):              ");
    const std::string dateText = EditLine(program);
    // The local date just read is the reference for short entries: "7/4" takes its year from it
    // and "+3" counts from it.
    const core::ParsedDate date = core::ParseDate(dateText, c.localDate);
    if (!dateText.empty() && date.kind > 0) SetComputerDate(program, date.julianDate);
    core::ReadClock(c, computerClock);
    PrintAt(program, 15, 53, common::ColourRole::kYellow, "  " + c.localDateText);
    PrintAt(program, 17, 10, common::ColourRole::kLightGreen, kConfirmText);
    if (ConfirmPrompt(program) == keys::kEnter) return;
  }
}

void SimulatedTimeScreen(core::Program& program) {
  common::ProgramClock& c = program.clock;
  const common::Settings& s = program.settings;
  platform::Clock& computerClock = program.platform.clock();
  for (;;) {
    ShowEntryScreen(program, "ACTUAL SYSTEM DATE AND TIME SHOWN ABOVE", 10);
    PrintAt(program, 14, 10, common::ColourRole::kLightGreen, "Enter SIMULATED TIME  [" + c.localTimeText + "]:     ");
    program.screen().SetCursorVisible(true);
    const std::string timeText = EditLine(program);
    const core::ParsedTime time = TypedTime(program, timeText);
    // Held as a fraction of a day in local time, with the current time as default. A UTC entry is
    // not wrapped: 02:00 in a zone of -5 hours gives -0.125, the evening before, so a date typed
    // with it counts as the UTC date.
    double wanted = c.localSeconds / 86400.0;
    if (time.kind > 0) {
      wanted = time.hours / 24.0;
      if (time.kind == 2) wanted += c.zoneOffsetSeconds / 86400.0;
    }
    PrintAt(program, 14, 48, common::ColourRole::kYellow, common::TimeText(wanted * 86400.0) + c.zoneLabel + "   ");
    PrintRole(program, common::ColourRole::kLightCyan, common::TimeText(wanted * 86400.0 - c.zoneOffsetSeconds) + s.utcLabel);
    PrintAt(program, 15, 10, common::ColourRole::kLightGreen, "Enter SIMULATED DATE  [" + c.localDateText + "]:   ");
    const std::string dateText = EditLine(program);
    const core::ParsedDate date = core::ParseDate(dateText, c.localDate);
    // A text that does not parse counts as nothing typed.
    const bool timeGiven = time.kind > 0;
    const bool dateGiven = !dateText.empty() && date.kind > 0;
    // With nothing usable typed the offset stays as it is: zero on the first pass from the menu,
    // or the last round's after a repeat.
    if (!timeGiven && !dateGiven) return;

    // Both parts of the offset are differences from real time, so the simulated clock must not be
    // used as the base.
    const common::ProgramClock real = RealLocalTime(c, computerClock);
    double timePart = 0.0;
    if (timeGiven) {
      c.offsetSeconds = 0.0;
      // At a real 06:00, a wanted 12:00 gives 0.5 - 0.25 = 0.25 day.
      timePart = wanted - real.localSeconds / 86400.0;
    }
    double dayPart = std::trunc(c.simulatedOffsetDays);
    if (dateGiven) {
      c.offsetWholeDays = 0.0;
      dayPart = date.julianDate - real.localDate;
    }
    SetOffset(c, dayPart + timePart);
    core::ReadClock(c, computerClock);
    // With the host's rules the wanted date may be in summer time and today
    // not (or the other way): the local time asked for is kept, not the hour.
    if (c.zoneOffsetSeconds != real.zoneOffsetSeconds) {
      // The first offset was worked out with today's zone offset. If that is -18000 and the wanted
      // date has -14400, the reading comes out 3600 seconds late, so 3600 / 86400 = 0.041667 day
      // is taken off and the clock read again.
      SetOffset(c, c.simulatedOffsetDays - (c.zoneOffsetSeconds - real.zoneOffsetSeconds) / 86400.0);
      core::ReadClock(c, computerClock);
    }

    // The program's clock now carries the offset, so the caption calling it the actual time no
    // longer holds.
    ClearRow(program, 10);
    double utcDate = c.localDate;
    // Local 22:00 in a zone of -18000 gives 79200 + 18000 = 97200 seconds, which is the next UTC
    // day. One day either way is enough because a zone offset is shorter than a day.
    const double utcSeconds = c.localSeconds - c.zoneOffsetSeconds;
    if (utcSeconds >= 86400.0) utcDate += 1.0;
    if (utcSeconds < 0.0) utcDate -= 1.0;
    PrintAt(program, 15, 48, common::ColourRole::kYellow, "  " + c.localDateText + "     ");
    PrintRole(program, common::ColourRole::kLightCyan, common::CalendarDate(utcDate).text);
    PrintAt(program, 17, 10, common::ColourRole::kLightGreen, kConfirmText);
    if (ConfirmPrompt(program) == keys::kEnter) {
      core::SplitOffset(c);
      return;
    }
  }
}

void MetScreen(core::Program& program) {
  common::ProgramClock& c = program.clock;
  for (;;) {
    ClearScreen(program);
    ShowHeader(program, core::kMenuClockRow);
    UseRole(program, common::ColourRole::kYellow);
    CentreText(program, "Enter desired Mission Elapsed Time (MET)", 12);
    PrintAt(program, 14, 21, common::ColourRole::kLightGreen, "Enter MET DAY (NN):             ");
    program.screen().SetCursorVisible(true);
    const double days = common::LeadingNumber(EditLine(program));
    PrintAt(program, 14, 51, common::ColourRole::kYellow, common::FormatPicture("#### day(s)", days));
    PrintAt(program, 15, 21, common::ColourRole::kLightGreen, "Enter MET TIME (HH:MM:SS):      ");
    const core::ParsedTime time = core::ParseTime(EditLine(program));
    // An unusable time counts as zero hours. Kinds 1 and 2 are treated alike because elapsed time
    // has no zone, and ParseTime is called directly so that a typed letter leaves the UTC label
    // alone.
    const double hours = time.kind > 0 ? time.hours : 0.0;
    PrintAt(program, 15, 53, common::ColourRole::kYellow, common::TimeText(hours * 3600.0) + " MET");
    // The offset is 0 here, so this reading is the real time.
    core::ReadClock(c, program.platform.clock());
    SetOffset(c, MetOffsetDays(program.mission.launchTime, days + hours / 24.0, c.localDate, c.localSeconds,
                               c.zoneOffsetSeconds));
    PrintAt(program, 17, 21, common::ColourRole::kLightGreen, kConfirmText);
    if (ConfirmPrompt(program) == keys::kEnter) {
      core::RefreshMissionTexts(program.mission, program.settings.utcLabel, program.satellite.elementSet.epochJulianDate);
      return;
    }
  }
}

void TimeMenu(core::Program& program) {
  common::ProgramClock& c = program.clock;
  // Kept so that ENTER can leave the menu without changing the simulated time.
  double saved = c.simulatedOffsetDays;
  SetOffset(c, 0.0);
  for (;;) {
    ShowTimeMenu(program);
    // Keys without a function only wait again, without redrawing. F2 leaves this inner loop, so
    // the menu is drawn afresh after its screen.
    for (bool shown = true; shown;) {
      const std::string key = WaitKeyTicking(program);
      shown = false;
      if (key == keys::kF1) {
        SetOffset(c, 0.0);
        return;
      } else if (key == keys::kF2) {
        SetClockScreen(program);
        // Back in the menu the offset is saved again: it is 0 by now.
        saved = c.simulatedOffsetDays;
      } else if (key == keys::kF3) {
        SimulatedTimeScreen(program);
        return;
      } else if (key == keys::kF4 && program.mission.launchTime > 0.0) {
        MetScreen(program);
        return;
      } else if (key == keys::kF10) {
        UtcOffsetMenu(program);
        return;
      } else if (key == keys::kEnter) {
        SetOffset(c, saved);
        return;
      } else {
        shown = true;
      }
    }
  }
}

}  // namespace kalviro::shell
