/*
 * Turns newly found node crossings into printed lines and cuts the output into pages. A crossing
 * is compared with the time last logged for its kind in the panel memory, so repeated refreshes
 * with the same crossing print nothing. The line and page counters live in the same memory: a line
 * count of zero makes the next entry start with a page header, and a full page ends with a form
 * feed that sets the count back to zero. The header only reads the page counter; the logging loop
 * moves it on.
 */
#include "display/panel_printer_log.h"

#include <cmath>

#include "common/calendar.h"
#include "common/number_text.h"
#include "display/panel.h"
#include "display/panel_values.h"
#include "orbit/earth_shape.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr char kFormFeed = '\f';
constexpr int kLastLineOfPage = 59;  // one more line and the page is ejected
// The line counts must match what PrinterPageHeader writes: 4 lines at the top and 3 of headings
// make 7, the orbit data of the first page add 5, a known launch 2 more. A line added there and
// not here shifts the page break.
constexpr int kFirstPageLinesWithLaunch = 14;
constexpr int kFirstPageLines = 12;
constexpr int kLaterPageLines = 7;

// The line padded with blanks so that the next text starts at the column (from 1).
void PadTo(std::string& line, int column) {
  // A line already at or past the column stays as it is, so text is never cut. Column 5 gives four
  // blanks.
  if (static_cast<int>(line.size()) < column - 1) line.resize(static_cast<std::size_t>(column - 1), ' ');
}

std::string At(int column, const std::string& text) {
  std::string line;
  PadTo(line, column);
  return line + text;
}

}  // namespace

std::string PrinterPageHeader(const core::Program& program) {
  const core::PanelMemory& memory = program.panel;
  const common::MissionRecord& mission = program.mission;
  std::string out;
  std::string title = At(5, "MERIDANE PLUS: Space Shuttle Tracking Program, Version " + std::to_string(common::kVersion) + " ");
  PadTo(title, 70);
  // The counter holds finished pages, so the page being started is one higher.
  out += title + "Page " + std::to_string(memory.printerPages + 1) + kLineEnd;
  out += kLineEnd;
  out += At(5, "ORBITAL DATA for " + mission.missionName) + kLineEnd;
  out += kLineEnd;
  if (memory.printerPages == 0) {
    const elements::ElementSet& set = program.satellite.elementSet;
    out += At(15, "NORAD Number:          " + set.noradText) + kLineEnd;
    if (mission.launchTime > 0.0) {
      out += At(15, "Launch Date & Time:    " + mission.referenceDateText + "  " + mission.referenceTimeText) + kLineEnd;
      out += At(15, "Launch Julian Date:    " + common::GeneralNumberText(mission.launchTime)) + kLineEnd;
    }
    out += At(15, "Epoch Date & Time:     " + mission.epochDateText + "  " + mission.epochTimeText) + kLineEnd;
    out += At(15, "Epoch Julian Date:     " + common::GeneralNumberText(set.epochJulianDate)) + kLineEnd;
    out += At(15, "Orbit Inclination:  " + common::FormatPicture("#####.####°", set.inclination)) + kLineEnd;
    const double altitude_nm = program.satellite.orbitState.altitudeNm;
    out += At(15, "Orbit Altitude:     " + (common::IsOn(program.settings.unitsNm)
                                                ? common::FormatPicture("#####.## nm", altitude_nm)
                                                : common::FormatPicture("#####.## km", altitude_nm * orbit::kNauticalMilesToKm))) +
           kLineEnd;
  }
  out += kLineEnd;
  out += At(74, "ORBIT") + kLineEnd;
  std::string heading = At(18, "   UT DATE   UT TIME");
  PadTo(heading, 39);
  heading += "ORBIT    LONG";
  // Both variants fill 15 characters before TIME (12 + 3 or 8 + 7), which keeps the last heading
  // in place.
  heading += CountsFromLaunch(program.mission) ? std::string(12, ' ') + "MET        TIME" : std::string(8, ' ') + "T+EPOCH        TIME";
  out += heading + kLineEnd;
  return out;
}

void LogNodeCrossings(core::Program& program, const orbit::NodeCrossings& nodes) {
  core::PanelMemory& memory = program.panel;
  struct Kind {
    // References into the caller's crossings and the panel memory: setting logged below updates
    // the memory itself.
    const orbit::NodeRecord& node;
    double& logged;
    const char* label;
  };
  const Kind kinds[] = {{nodes.ascending, memory.loggedAscendingTime, "Ascend Node: "},
                        {nodes.descending, memory.loggedDescendingTime, "Dscend Node: "}};
  for (const Kind& kind : kinds) {
    // Only an equal time counts as logged. A crossing earlier than the last one, as after the
    // clock was set back, is printed too, but without a period.
    if (!kind.node.found || !(kind.node.time > 0.0) || kind.node.time == kind.logged) continue;
    std::string out;
    if (memory.printerLines == 0) {
      out += PrinterPageHeader(program);
      memory.printerLines = memory.printerPages > 0                   ? kLaterPageLines
                            : program.mission.launchTime > 0.0 ? kFirstPageLinesWithLaunch
                                                               : kFirstPageLines;
    }
    const DaysAndTime when = SplitDaysAndTime(kind.node.time);
    // The orbit number is cut, not rounded: 12.9 is logged as orbit 12.
    std::string line = At(5, kind.label) + program.clock.utcDateText + "  " + program.clock.utcTimeText +
                       common::FormatPicture(" ##### ", std::trunc(kind.node.orbitNumber)) +
                       common::FormatPicture("####.##° ", kind.node.longitude) +
                       common::FormatPicture("####/", static_cast<double>(when.days)) + when.time + " ";
    // The time since the last node of this kind: the orbit's period.
    if (kind.logged > 0.0 && kind.node.time > kind.logged) line += common::TimeText(kind.node.time - kind.logged, 2);
    out += line + kLineEnd;
    // Stored only after the period above was taken from the old value.
    kind.logged = kind.node.time;
    ++memory.printerLines;
    if (memory.printerLines > kLastLineOfPage) {
      // The form feed leaves in the same write as the last line. The next header waits for the
      // next crossing, so no page is begun without an entry.
      out += kFormFeed;
      ++memory.printerPages;
      memory.printerLines = 0;
    }
    program.platform.printer.Write(out);
  }
}

}  // namespace kalviro::display
