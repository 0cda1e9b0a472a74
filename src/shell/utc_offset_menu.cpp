/*
 * Asks for the standard time zone offset and the daylight flag, stores them in the settings and
 * applies them to the program's clock. The values come either from the host's zone, whose own
 * summer time rules then stay in force, or from fixed numbers. The host's rules are kept only if
 * its zone is taken at the first prompt and the second is left with ENTER. Where the computer's
 * clock holds local time, a changed flag also leads to an offer to move that clock by an hour.
 */
#include "shell/utc_offset_menu.h"

#include <cmath>
#include <optional>

#include "common/calendar.h"
#include "common/number_text.h"
#include "platform/clock.h"
#include "core/console.h"
#include "core/program_clock.h"

namespace kalviro::shell {

namespace {

// Offsets go from -12 to +14 hours in quarter hours (Nepal +5:45, Chatham
// +12:45); anything else, the unset -99 included, becomes 0.
double ZoneOffsetHours(double typed) {
  // Rounding comes before the range test, so 14.1 becomes 14.0 and is accepted, while 14.2 becomes
  // 14.25 and gives 0.
  const double quarters = std::round(typed * 4.0) / 4.0;
  return quarters >= -12.0 && quarters <= 14.0 ? quarters : 0.0;
}

void PrintLines(core::Program& program, common::ColourRole role, std::initializer_list<const char*> lines) {
  for (const char* line : lines) {
    PrintRole(program, role, line);
    program.screen().NewLine();
  }
}

// Moves the computer's clock by an hour, starting on a second boundary.
void AdjustComputerClock(core::Program& program, bool daylightNow) {
  platform::Clock& computerClock = program.platform.clock();
  core::ReadClock(program.clock, computerClock);
  // The clock is set to whole seconds below, so doing it in mid-second would lose the fraction.
  // The wait is repeated until the second really changes, and keys pressed meanwhile are ignored.
  const int second = program.clock.localSecondOfMinute;
  while (program.clock.localSecondOfMinute == second) {
    program.platform.PollKeyUntil(platform::WakeUp::AtNextSecond(program.clock.offsetSeconds));
    core::ReadClock(program.clock, computerClock);
  }
  const platform::LocalInstant now = computerClock.Now();
  // The hour can cross midnight either way: 23:30 plus an hour is 88200 seconds, carried to 1800
  // on the next day, and 00:30 less an hour is -1800, carried to 84600 on the day before. The date
  // is written only in those cases.
  double seconds = std::floor(now.seconds) + (daylightNow ? 3600.0 : -3600.0);
  double date = common::JulianDateOfDay(now.date.day, now.date.month, now.date.year);
  const bool dayMoved = common::CarryIntoDay(seconds, date);
  computerClock.SetTimeOfDay(seconds);
  program.clock.localClockZoneOffsetSeconds.reset();
  if (dayMoved) {
    const common::CalendarDateResult d = common::CalendarDate(date);
    computerClock.SetDate({d.year, d.month, d.day});
  }
}

}  // namespace

void UtcOffsetMenu(core::Program& program) {
  common::Settings& s = program.settings;
  platform::Screen& screen = program.screen();
  ClearScreen(program);
  screen.SetCursorVisible(true);
  PrintLines(program, common::ColourRole::kYellow, {"Set UTC TIME ZONE OFFSET and DAYLIGHT FLAG", ""});
  PrintLines(program, common::ColourRole::kLightGreen,
             {"KALVIRO must know the difference between your local time zone and Universal",
              "Coordinated Time (UTC), also sometimes known as Greenwich Mean Time (GMT).",
              "With this information, KALVIRO can automatically adjust launch times and",
              "dates for your local time zone. In addition, MERIDANE must know if you are",
              "now on STANDARD or DAYLIGHT (SUMMER) time.", "",
              "First, enter the difference between your STANDARD time zone and UTC in hours.",
              "Do NOT include the hour for daylight time if you are now on DAYLIGHT time;",
              "it will be entered separately. For most time zones in the United States and",
              "Canada, the entries required are:", ""});
  PrintLines(program, common::ColourRole::kLightCyan,
             {"  Eastern Standard Time     EST    -5.00", "  Central Standard Time     CST    -6.00",
              "  Mountain Standard Time    MST    -7.00", "  Pacific Standard Time     PST    -8.00", ""});

  common::ProgramClock& c = program.clock;
  // The reading brings the zone's daylight flag up to date. The old offset and flag must be taken
  // before the prompts overwrite the settings, since they later decide whether anything changed.
  core::ReadClock(c, program.platform.clock());
  const double oldOffset = s.utcOffsetHours;
  const int oldDaylight = s.hostZone ? c.zoneDaylightFlag : s.daylightFlag;
  // Before the zone was ever set, and while it is the host's, the host's zone
  // (where it names one) is the default of both prompts: ENTER at each keeps
  // its rules, so summer time comes and goes by itself.
  std::optional<platform::HostZone> host;
  if (s.utcOffsetHours <= -90.0 || s.hostZone) host = core::HostZoneAtProgramTime(c);
  // If the zone is unset and the host names none, this keeps the unset value, and the prompt shows
  // "[not set]". ENTER then ends up as offset 0 through ZoneOffsetHours.
  const double offsetDefault = host ? host->standardOffsetHours : s.utcOffsetHours;

  PrintRole(program, common::ColourRole::kLightGreen, "Enter UTC Offset (hours) ");
  if (offsetDefault > -90.0) {
    PrintRole(program, common::ColourRole::kYellow, common::FormatPicture("[###.##]", offsetDefault));
    PrintRole(program, common::ColourRole::kLightGreen, ":      ");
  } else {
    PrintRole(program, common::ColourRole::kYellow, " [not set]");
    PrintRole(program, common::ColourRole::kLightGreen, ":    ");
  }
  const std::string offsetText = EditLine(program);
  screen.NewLine();
  // "H" takes the host's zone also where a fixed one is in use.
  const bool hostAsked = offsetText == "H" || offsetText == "h";
  if (hostAsked && !host) host = core::HostZoneAtProgramTime(c);
  // An empty answer takes the host's zone only if it was looked up as the default. With a fixed
  // zone in use no lookup was made, so ENTER keeps the fixed offset.
  const bool hostTaken = host.has_value() && (offsetText.empty() || hostAsked);
  s.utcOffsetHours =
      ZoneOffsetHours(hostTaken ? host->standardOffsetHours : offsetText.empty() ? offsetDefault : common::LeadingNumber(offsetText));
  const int daylightDefault = hostTaken ? host->daylightFlag : s.daylightFlag;

  PrintRole(program, common::ColourRole::kLightGreen, "Enter Daylight Flag (0=OFF, 1=ON)  ");
  PrintRole(program, common::ColourRole::kYellow, common::FormatPicture("[#]", daylightDefault));
  PrintRole(program, common::ColourRole::kLightGreen, ": ");
  const std::string flagText = EditLine(program);
  screen.NewLine();
  // A typed number is rounded and whatever is not zero means on, so "2" gives 1 and "0.4" gives 0.
  s.daylightFlag = flagText.empty() ? daylightDefault : (std::lround(common::LeadingNumber(flagText)) != 0 ? 1 : 0);
  // Typing a flag, even the one offered, fixes the zone at the numbers and ends the use of the
  // host's rules.
  s.hostZone = hostTaken && flagText.empty();
  // The zone must be applied before the reading, because the flag compared below comes from the
  // clock when the host's zone is in use.
  core::ApplyTimeZone(c, s);
  core::ReadClock(c, program.platform.clock());

  // A clock that reads UTC needs no adjusting: local time follows the flag by
  // itself. Only a clock that holds local time, as a PC's did, must move.
  const bool localClock = program.platform.clock().ReadsLocalTime();
  const int newDaylight = s.hostZone ? c.zoneDaylightFlag : s.daylightFlag;
  // Setting a zone for the first time is not a change of flag, so it brings no question. The flags
  // compared are those in force, not merely those stored.
  if (localClock && oldOffset >= -90.0 && newDaylight != oldDaylight) {
    ClearScreen(program);
    PrintRole(program, common::ColourRole::kLightRed, "You have changed the setting of the Daylight Flag.");
    screen.NewLine();
    screen.NewLine();
    PrintRole(program, common::ColourRole::kLightGreen, "Do you wish to adjust your DOS clock to reflect the");
    screen.NewLine();
    PrintRole(program, common::ColourRole::kLightGreen, "change [y/N]: ");
    const std::string answer = EditLine(program);
    screen.NewLine();
    // ENTER counts as no, like "N"; other answers move the clock.
    const bool leaveAlone = answer.empty() || answer[0] == 'N' || answer[0] == 'n';
    if (!leaveAlone) {
      AdjustComputerClock(program, newDaylight == 1);
      // The clock has moved and its remembered zone offset was dropped, so the zone is applied
      // again.
      core::ApplyTimeZone(program.clock, s);
    }
  }
}

}  // namespace kalviro::shell
