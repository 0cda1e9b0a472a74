/*
 * Draws the optional large clock, showing UTC, local or elapsed time, beside the map or globe.
 * Each drawing first turns the selected clock into texts, a colour and a writer, then places them
 * by map type and screen height. The panel memory carries what was last drawn from one call to the
 * next, so an ordinary tick redraws only changed characters. That memory therefore has to be reset
 * whenever the screen beneath it is wiped or the colour changes.
 */
#include "display/big_clock.h"

#include <string>

#include "display/large_text.h"
#include "display/panel.h"
#include "display/panel_layout.h"
#include "display/panel_text.h"
#include "display/panel_values.h"
#include "core/console.h"
#include "core/program.h"
#include "core/program_clock.h"

namespace kalviro::display {

namespace {

// These are the values of the clockSelect setting; any other number means no large clock.
constexpr int kUtcClock = 1;
constexpr int kLocalClock = 2;
constexpr int kElapsedClock = 3;

struct ClockTexts {
  std::string time;   // for the large digits
  std::string date;   // UTC and local clocks
  std::string label;  // zone, " MET" or " T+E"
  common::ColourRole role = common::ColourRole::kYellow;
  // Selects the entry of PanelMemory::largeText that remembers this clock's characters. UTC and
  // local time share one, elapsed time has its own.
  int writer = core::kUtcClockWriter;
};

ClockTexts TextsFor(const core::Program& program, int select) {
  const common::ProgramClock& clock = program.clock;
  // The members left out here keep their defaults, yellow and the UTC writer; the local clock
  // below relies on the same.
  if (select == kUtcClock) return {clock.utcTimeText, clock.utcDateText, program.settings.utcLabel};
  if (select == kLocalClock) {
    // The globe and rectangular layouts leave different room for the zone label, so a host zone's
    // name is fitted to the layout in use.
    const std::size_t width = common::IsGlobe(program.settings.mapMode) ? ortho::kZoneLabelWidth : rect::kZoneLabelWidth;
    return {clock.localTimeText, clock.localDateText, core::LocalZoneLabel(clock, width)};
  }
  const ElapsedClock elapsed = ElapsedClockFor(ElapsedSeconds(program.mission, program.satellite.elementSet, clock), false);
  return {elapsed.largeText, "", ElapsedLabel(CountsFromLaunch(program.mission) ? 1 : 0), elapsed.largeRole, core::kMetClockWriter};
}

// The text is passed apart from texts because callers may draw more or less than the time: the
// date in front of it, or hours and minutes alone.
void DrawDigits(const PanelPen& pen, core::PanelMemory& memory, const ClockTexts& texts, int row, int column,
                const std::string& text) {
  core::UseRole(pen.colours, pen.screen, texts.role);
  DrawLargeText(pen.screen, memory.largeText[static_cast<std::size_t>(texts.writer)], row, column, text);
}

void DrawRectangularClock(core::Program& program, const ClockTexts& texts, bool elapsed) {
  const int rows = program.screen().Mode().rows;
  core::PanelMemory& memory = program.panel;
  const PanelPen pen = PenOf(program);
  if (rows > kStandardTextRows) {
    // Tall screens: the whole clock in large digits on the bottom three rows.
    if (elapsed) {
      // Digits start two rows above the last: with 60 rows they begin at row 58 and the label sits
      // on row 59.
      DrawDigits(pen, memory, texts, rows - 2, rect::kBottomMetColumn, texts.time);
      PanelText(pen, rows - 1, rect::kBottomMetLabelColumn, texts.role, texts.label);
    } else {
      DrawDigits(pen, memory, texts, rows - 2, rect::kBottomClockColumn, texts.date + "  " + texts.time);
      PanelText(pen, rows - 1, rect::kBottomZoneColumn, texts.role, texts.label);
    }
    return;
  }
  // Standard screens: in the panel's lower left, which the help holds while shown.
  if (IsOn(program.display.helpShown)) return;
  const int p = program.geometry.firstPanelRow;
  if (elapsed) {
    DrawDigits(pen, memory, texts, p + 2, rect::kClockMetColumn, texts.time);
    PanelText(pen, p + 3, rect::kClockMetLabelColumn, texts.role, texts.label);
    return;
  }
  // The small date is printed only when it differs from the one remembered, which is empty after a
  // reset. The motion map prints it on every call, as each page needs its own copy.
  if (texts.date != memory.shownBigClockDate || program.display.motionMap) {
    PanelText(pen, p + 3, rect::kClockDateColumn, texts.role, texts.date);
    memory.shownBigClockDate = texts.date;
  }
  DrawDigits(pen, memory, texts, p + 2, rect::kClockDigitsColumn, texts.time);
  PanelText(pen, p + 3, rect::kClockZoneColumn, texts.role, texts.label);
}

void DrawOrthographicClock(core::Program& program, const ClockTexts& texts, bool elapsed) {
  // Only a VGA screen has rows under the globe's panel column.
  if (program.geometry.adapterClass != common::Adapter::kVga || program.display.motionMap ||
      program.screen().Mode().rows < ortho::kClockRow + 2)
    return;
  const bool largeGlobe = program.settings.globeRadius > ortho::kSmallGlobeRadius;
  const PanelPen pen = PenOf(program);
  std::string text = texts.time;
  if (largeGlobe) {
    // "HH:MM" only: the globe fills the screen's left part.
    const std::size_t slash = text.find('/');
    // Skips anything up to a slash, then keeps five characters: "2/03:04:05" becomes "03:04", and
    // "09:05:07", having no slash, becomes "09:05".
    text = text.substr(slash == std::string::npos ? 0 : slash + 1, 5);
    DrawDigits(pen, program.panel, texts, ortho::kClockRow, ortho::kClockShortColumn, text);
    PanelText(pen, ortho::kClockLabelRow, ortho::kClockLabelColumn, texts.role, texts.label);
  } else {
    // With the small globe the full time is drawn, without a zone or elapsed label.
    DrawDigits(pen, program.panel, texts, ortho::kClockRow, elapsed ? ortho::kClockMetLongColumn : ortho::kClockLongColumn, text);
  }
}

}  // namespace

void DrawBigClock(core::Program& program) {
  const int select = program.settings.clockSelect;
  if (select < kUtcClock || select > kElapsedClock) return;
  core::PanelMemory& memory = program.panel;
  // Each page of the motion map needs the whole clock.
  if (program.display.motionMap) core::ResetBigClocks(memory);
  const ClockTexts texts = TextsFor(program, select);
  // A change of colour (the launch passing) redraws every character in the new one.
  if (texts.role != memory.bigClockRole) {
    for (core::LargeTextWriter& writer : memory.largeText) ResetLargeText(writer);
    memory.bigClockRole = texts.role;
  }
  if (common::IsGlobe(program.settings.mapMode)) {
    DrawOrthographicClock(program, texts, select == kElapsedClock);
  } else {
    DrawRectangularClock(program, texts, select == kElapsedClock);
  }
}

}  // namespace kalviro::display
