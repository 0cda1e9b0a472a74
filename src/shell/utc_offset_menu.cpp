/*
 * Asks for the standard-time offset and the daylight flag, stores both in the settings and applies
 * them to the program's clock. The values held before the prompts are kept, because a changed flag
 * on a zone that was already set leads to one more question: whether to move the computer's clock
 * by an hour. That move waits for a new second to begin and carries over midnight into the date
 * where needed.
 */
#include "shell/utc_offset_menu.h"

#include <cmath>
#include <optional>

#include "common/calendar.h"
#include "common/number_text.h"
#include "platform/clock.h"
#include "shell/console.h"
#include "shell/program_clock.h"

namespace kalviro::shell {

namespace {

void PrintLines(Program& program, ColourRole role, std::initializer_list<const char*> lines) {
  for (const char* line : lines) {
    PrintRole(program, role, line);
    program.screen().NewLine();
  }
}

// Moves the computer's clock by an hour, starting on a second boundary.
void AdjustComputerClock(Program& program, bool daylightNow) {
  platform::Clock& computerClock = program.platform.clock();
  ReadClock(program.clock, computerClock);
  const int second = program.clock.localSecondOfMinute;
  // Waits until the displayed second changes. The new time is set in whole seconds, so starting
  // just after a tick loses very little of the fraction.
  while (program.clock.localSecondOfMinute == second) {
    program.platform.PollKeyUntil(platform::WakeUp::AtNextSecond(program.clock.offsetSeconds));
    ReadClock(program.clock, computerClock);
  }
  const platform::LocalInstant now = computerClock.Now();
  double seconds = std::floor(now.seconds) + (daylightNow ? 3600.0 : -3600.0);
  double date = JulianDateOfDay(now.date.day, now.date.month, now.date.year);
  // Noted before the wrap, which hides that midnight was crossed. Daylight on at 23:30 gives 88200
  // s, so 1800 s on the next day; daylight off at 00:15 gives -2700 s, so 83700 s on the day
  // before.
  const bool dayMoved = seconds >= 86400.0 || seconds < 0.0;
  if (seconds >= 86400.0) {
    seconds -= 86400.0;
    date += 1.0;
  } else if (seconds < 0.0) {
    seconds += 86400.0;
    date -= 1.0;
  }
  computerClock.SetTimeOfDay(seconds);
  if (dayMoved) {
    const CalendarDateResult d = CalendarDate(date);
    computerClock.SetDate({d.year, d.month, d.day});
  }
}

}  // namespace

void UtcOffsetMenu(Program& program) {
  Settings& s = program.settings;
  platform::Screen& screen = program.screen();
  ClearScreen(program);
  screen.SetCursorVisible(true);
  PrintLines(program, ColourRole::kYellow, {"Set UTC TIME ZONE OFFSET and DAYLIGHT FLAG", ""});
  PrintLines(program, ColourRole::kLightGreen,
             {"KALVIRO must know the difference between your local time zone and Universal",
              "Coordinated Time (UTC), also sometimes known as Greenwich Mean Time (GMT).",
              "With this information, KALVIRO can automatically adjust launch times and",
              "dates for your local time zone. In addition, MERIDANE must know if you are",
              "now on STANDARD or DAYLIGHT (SUMMER) time.", "",
              "First, enter the difference between your STANDARD time zone and UTC in hours.",
              "Do NOT include the hour for daylight time if you are now on DAYLIGHT time;",
              "it will be entered separately. For most time zones in the United States and",
              "Canada, the entries required are:", ""});
  PrintLines(program, ColourRole::kLightCyan,
             {"  Eastern Standard Time     EST    -5.00", "  Central Standard Time     CST    -6.00",
              "  Mountain Standard Time    MST    -7.00", "  Pacific Standard Time     PST    -8.00", ""});

  // Both are read before the prompts overwrite the settings; the question about the clock compares
  // against them.
  const double oldOffset = s.utcOffsetHours;
  const int oldDaylight = s.daylightFlag;
  // Before the zone was ever set, the host's zone (where it names one) is the
  // default of both prompts, so ENTER at each gives the right UTC.
  std::optional<platform::HostZone> host;
  // An offset of -90 or less marks a zone that was never set; real offsets lie far above it.
  if (s.utcOffsetHours <= -90.0) host = platform::HostZoneAt(program.platform.clock().Now());
  const double offsetDefault = host ? host->standardOffsetHours : s.utcOffsetHours;
  const int daylightDefault = host ? host->daylightFlag : s.daylightFlag;

  PrintRole(program, ColourRole::kLightGreen, "Enter UTC Offset (hours) ");
  if (offsetDefault > -90.0) {
    PrintRole(program, ColourRole::kYellow, FormatPicture("[###.##]", offsetDefault));
    PrintRole(program, ColourRole::kLightGreen, ":      ");
  } else {
    PrintRole(program, ColourRole::kYellow, " [not set]");
    PrintRole(program, ColourRole::kLightGreen, ":    ");
  }
  const std::string offsetText = EditLine(program);
  screen.NewLine();
  s.utcOffsetHours = offsetText.empty() ? offsetDefault : LeadingNumber(offsetText);
  // Values outside -13 to 13 become 0 and are not clamped. This also clears the "not set" marker
  // when ENTER is pressed with no default to offer.
  if (s.utcOffsetHours > 13.0 || s.utcOffsetHours < -13.0) s.utcOffsetHours = 0.0;

  PrintRole(program, ColourRole::kLightGreen, "Enter Daylight Flag (0=OFF, 1=ON)  ");
  PrintRole(program, ColourRole::kYellow, FormatPicture("[#]", daylightDefault));
  PrintRole(program, ColourRole::kLightGreen, ": ");
  const std::string flagText = EditLine(program);
  screen.NewLine();
  // A typed number is rounded and then reduced to 0 or 1, so "2" counts as ON and "0.4" as OFF.
  s.daylightFlag = flagText.empty() ? daylightDefault : (std::lround(LeadingNumber(flagText)) != 0 ? 1 : 0);
  ApplyTimeZone(program.clock, s);

  // A zone that was not set before brings no question, since its old flag says nothing about how
  // the computer's clock was running.
  if (oldOffset >= -90.0 && s.daylightFlag != oldDaylight) {
    ClearScreen(program);
    PrintRole(program, ColourRole::kLightRed, "You have changed the setting of the Daylight Flag.");
    screen.NewLine();
    screen.NewLine();
    PrintRole(program, ColourRole::kLightGreen, "Do you wish to adjust your DOS clock to reflect the");
    screen.NewLine();
    PrintRole(program, ColourRole::kLightGreen, "change [y/N]: ");
    const std::string answer = EditLine(program);
    screen.NewLine();
    // ENTER alone or an answer starting with N leaves the clock alone; other text counts as yes.
    const bool leaveAlone = answer.empty() || answer[0] == 'N' || answer[0] == 'n';
    if (!leaveAlone) {
      // The settings already hold the new flag, so it gives the direction: an hour forward for ON,
      // an hour back for OFF.
      AdjustComputerClock(program, s.daylightFlag == 1);
      ApplyTimeZone(program.clock, s);
    }
  }
}

}  // namespace kalviro::shell
