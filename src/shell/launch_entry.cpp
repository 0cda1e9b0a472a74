#include "shell/launch_entry.h"

#include <cmath>

#include "common/calendar.h"
#include "platform/keys.h"
#include "core/console.h"
#include "shell/mission_file.h"
#include "core/program_clock.h"
#include "shell/time_menu.h"

namespace kalviro::shell {

namespace {

void NoMission(core::Program& program) {
  ClearScreen(program);
  ShowHeader(program, core::kMenuClockRow);
  PrintAt(program, 13, 5, common::ColourRole::kLightRed, "Press ENTER to read 2-line elements and resume mission before using F5.");
  program.screen().Locate(15, 5);
  UseRole(program, common::ColourRole::kYellow);
  AnyKeyPrompt(program);
}

void ClearLaunchDate(core::Program& program) {
  common::MissionRecord& m = program.mission;
  m.launchTime = 0.0;
  // Without a launch there is nothing to count the elapsed time from.
  m.metMode = 0;
  core::RefreshMissionTexts(m, program.settings.utcLabel, program.satellite.elementSet.epochJulianDate);
  for (int row : {13, 14, 15, 24}) ClearRow(program, row);
  PrintAt(program, 15, 20, common::ColourRole::kLightRed, "LAUNCH DATE has been cleared.");
  program.screen().NewLine();
  program.screen().NewLine();
  program.screen().Locate(program.screen().CursorRow(), 20);
  UseRole(program, common::ColourRole::kYellow);
  AnyKeyPrompt(program);
}

}  // namespace

void LaunchEntry(core::Program& program) {
  common::MissionRecord& m = program.mission;
  const common::Settings& s = program.settings;
  const common::ProgramClock& c = program.clock;
  platform::Screen& screen = program.screen();
  if (m.missionName.empty()) {
    NoMission(program);
    return;
  }
  for (;;) {
    ClearScreen(program);
    ShowHeader(program, core::kMenuClockRow);
    PrintAt(program, 24, 3, common::ColourRole::kYellow, "Press ENTER to leave an item unchanged ...");
    // Before the saved mission's elements are read again there is no epoch to
    // start from; the program's own instant stands in for it.
    const double epoch = m.missionLoaded ? program.satellite.elementSet.epochJulianDate : c.utcJulianDate;
    const double start = m.launchTime > 0.0 ? m.launchTime : epoch;
    m.launchDate = std::trunc(start - 0.5) + 0.5;
    m.launchSeconds = (start - m.launchDate) * 86400.0;
    // Local launch times are in the zone in force at the launch (with the
    // host's rules a summer launch is in summer time whatever today is).
    core::ZoneInForce zone = core::ZoneAtUtc(c, start);
    // The row has room for 8 characters after the local time.
    const auto showTime = [&](int column) {
      const std::string label = c.hostZone ? core::FittedZoneLabel(zone.label, 8) : zone.label;
      PrintAt(program, 13, column, common::ColourRole::kYellow, common::TimeText(m.launchSeconds + zone.offsetSeconds) + label + "   ");
      PrintRole(program, common::ColourRole::kLightCyan, common::TimeText(m.launchSeconds) + s.utcLabel);
    };

    PrintAt(program, 14, 3, common::ColourRole::kCyan, "(Add 'U' for UTC or 'G' for GMT)");
    PrintAt(program, 13, 1, common::ColourRole::kGreen, "Enter LAUNCH TIME (HH:MM:SS)    [" + common::TimeText(m.launchSeconds) + s.utcLabel + "]:  ");
    const int timeColumn = screen.CursorColumn();
    screen.SetCursorVisible(true);
    const core::ParsedTime time = TypedTime(program, EditLine(program));
    double entered = time.kind > 0 ? time.hours * 3600.0 : m.launchSeconds;
    if (time.kind == 1) entered -= zone.offsetSeconds;
    m.launchSeconds = common::WrapSeconds(entered);
    showTime(timeColumn);
    ClearRow(program, 14);

    PrintAt(program, 15, 3, common::ColourRole::kLightCyan, "(Enter '*' to clear LAUNCH DATE)");
    PrintAt(program, 14, 1, common::ColourRole::kGreen, "Enter LAUNCH DATE (MM/DD/YYYY)    [" + common::CalendarDate(m.launchDate).text + "]:  ");
    const int dateColumn = screen.CursorColumn();
    const std::string dateText = EditLine(program);
    if (!dateText.empty() && dateText.front() == '*') {
      ClearLaunchDate(program);
      return;
    }
    // Relative forms ("#", "+n", "-n") count from the launch date in the brackets.
    const core::ParsedDate date = core::ParseDate(dateText, m.launchDate);
    const double day = !dateText.empty() && date.kind > 0 ? date.julianDate : m.launchDate;
    m.launchDate = std::trunc(entered / 86400.0 - 0.5 + day) + 0.5;
    // A date in the other half of the year may be in the other time: a local
    // time typed is then taken in the zone in force on that date.
    const core::ZoneInForce onTheDate = core::ZoneAtUtc(c, m.launchSeconds / 86400.0 + m.launchDate);
    if (onTheDate.offsetSeconds != zone.offsetSeconds) {
      if (time.kind == 1) {
        entered += zone.offsetSeconds - onTheDate.offsetSeconds;
        m.launchSeconds = common::WrapSeconds(entered);
        m.launchDate = std::trunc(entered / 86400.0 - 0.5 + day) + 0.5;
      }
      zone = onTheDate;
      showTime(timeColumn);
    }
    PrintAt(program, 14, dateColumn, common::ColourRole::kYellow,
            "  " + common::CalendarDate((m.launchSeconds + zone.offsetSeconds) / 86400.0 + m.launchDate).text + "     ");
    PrintRole(program, common::ColourRole::kLightCyan, common::CalendarDate(m.launchDate).text);
    ClearRow(program, 15);
    ClearRow(program, 24);

    PrintAt(program, 18, 21, common::ColourRole::kYellow, "Press ENTER to accept, SPACE BAR to repeat: ");
    if (ConfirmPrompt(program) != platform::keys::kEnter) continue;
    // The texts are refreshed from the new launch instant, not the old one.
    m.launchTime = m.launchSeconds / 86400.0 + m.launchDate;
    core::RefreshMissionTexts(m, s.utcLabel, program.satellite.elementSet.epochJulianDate);
    ClearRow(program, 18);
    screen.SetCursorVisible(true);
    PrintAt(program, 18, 21, common::ColourRole::kYellow, "Add/Update data in file KALVIRO.LTD [Y,n]: ");
    if (core::KeyAnswerIsYes(WaitKey(program), true)) StoreLaunch(program);
    return;
  }
}

}  // namespace kalviro::shell
