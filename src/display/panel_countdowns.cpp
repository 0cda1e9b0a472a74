/*
 * Decides which acquisition and loss countdowns are shown and where, then draws them.
 * PanelCountdownLines picks one of three layouts (globe, bottom rows, or around the panel under a
 * map) and returns a list of lines, each with its target and columns. Labels and values are drawn
 * from such a list in separate calls, so both need a list built from the same settings and screen.
 * The values come from the panel inputs, looked up by target.
 */
#include "display/panel_countdowns.h"

#include <algorithm>

#include "display/event_alarms.h"
#include "display/panel_layout.h"
#include "display/panel_text.h"
#include "core/console.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

// A line beyond the array's five places is dropped without notice.
void Add(CountdownLines& lines, const CountdownLine& line) {
  if (lines.count < static_cast<int>(lines.lines.size())) lines.lines[static_cast<std::size_t>(lines.count++)] = line;
}

// The 5-character name of a relay satellite (the first two roster slots).
std::string RelayName(const roster::Roster& roster, int relay) {
  // The index counts from 0. Padding or cutting to five characters keeps the "AOS/LOS" that
  // callers append in the same column.
  std::string name = roster[static_cast<std::size_t>(relay)].abbreviation;
  name.resize(5, ' ');
  return name;
}

bool RelaysShown(const common::Settings& settings) {
  const int roster = settings.features.rosterSatellites;
  return roster == 2 || roster == 3;
}

// An empty name is what marks the second location as not set.
bool SecondLocationExists(const common::Settings& settings) { return !settings.secondLocation.name.empty(); }

// Returns a reference into the inputs, which must outlive its use. The home entry also serves any
// value without a case of its own.
const core::EventCountdowns& CountdownsOf(const core::PanelInputs& inputs, EventTarget target) {
  switch (target) {
    case EventTarget::kSecond: return inputs.second;
    case EventTarget::kRelay1: return inputs.relay1;
    case EventTarget::kRelay2: return inputs.relay2;
    case EventTarget::kSun: return inputs.sun;
    default: return inputs.home;
  }
}

void RectangularLines(const core::Program& program, CountdownLines& lines) {
  const int p = program.geometry.firstPanelRow;
  // Label column 0 makes DrawCountdownLabels skip this line; only its marker and times are drawn.
  Add(lines, {EventTarget::kHome, p, 0, "", rect::kHomeMarkerColumn, rect::kHomeAcquisitionColumn, rect::kLossColumn});
  // The frequency block has the rows of the timer lines.
  if (!common::IsOn(program.settings.features.eventTimers) || program.settings.frequencyMode == 1) return;
  // On a tall screen the timer lines move up one row. With the panel at row 21 and no shift they
  // take rows 18 to 20; with the panel at row 36 and the shift, rows 32 to 34.
  const int up = program.platform.screen.Mode().rows > kStandardTextRows ? 1 : 0;
  auto timer = [&](EventTarget target, int row, const std::string& name) {
    Add(lines, {target, row, rect::kTimerLabelColumn, name + "AOS/LOS", rect::kTimerMarkerColumn,
                rect::kHomeAcquisitionColumn, rect::kLossColumn});
  };
  if (RelaysShown(program.settings)) {
    timer(EventTarget::kRelay1, p - 3 - up, RelayName(program.roster, 0));
    timer(EventTarget::kRelay2, p - 2 - up, RelayName(program.roster, 1));
  }
  if (common::IsOn(program.settings.features.terminator)) timer(EventTarget::kSun, p - 1 - up, "SUN  ");
}

void BottomLines(const core::Program& program, CountdownLines& lines) {
  struct Item {
    EventTarget target;
    std::string label;
  };
  // Four places are enough: home with either the second location or the Sun, then two relays.
  std::array<Item, 4> items{};
  int n = 0;
  // A second location takes the place of the Sun line, which this layout shows only without one.
  if (SecondLocationExists(program.settings)) {
    items[static_cast<std::size_t>(n++)] = {EventTarget::kHome, "STN1 AOS/LOS"};
    items[static_cast<std::size_t>(n++)] = {EventTarget::kSecond, "STN2 AOS/LOS"};
  } else {
    items[static_cast<std::size_t>(n++)] = {EventTarget::kHome, "STN  AOS/LOS"};
    if (common::IsOn(program.settings.features.terminator))
      items[static_cast<std::size_t>(n++)] = {EventTarget::kSun, "SUN  AOS/LOS"};
  }
  if (common::IsOn(program.settings.features.eventTimers) && RelaysShown(program.settings)) {
    items[static_cast<std::size_t>(n++)] = {EventTarget::kRelay1, RelayName(program.roster, 0) + "AOS/LOS"};
    items[static_cast<std::size_t>(n++)] = {EventTarget::kRelay2, RelayName(program.roster, 1) + "AOS/LOS"};
  }
  // Up to the last row, never into the panel's own five rows; lines that do not
  // fit are left out.
  const int rows = program.platform.screen.Mode().rows;
  // Aligned to the last row unless that would reach into the panel. With 43 rows and the panel at
  // row 36, two lines take rows 42 and 43; four would start at 40, so they start at 41 and the
  // fourth is left out.
  const int first = std::max(program.geometry.firstPanelRow + 5, rows - n + 1);
  for (int i = 0; i < n && first + i <= rows; ++i) {
    const Item& item = items[static_cast<std::size_t>(i)];
    Add(lines, {item.target, first + i, rect::kBottomLabelColumn, item.label, rect::kBottomMarkerColumn,
                rect::kBottomAcquisitionColumn, rect::kBottomLossColumn});
  }
}

void OrthographicLines(const common::Settings& settings, const roster::Roster& roster, CountdownLines& lines) {
  if (settings.frequencyMode == 1) return;  // the frequency block has these rows
  auto line = [&](EventTarget target, int row, const std::string& label) {
    Add(lines, {target, row, ortho::kCountdownLabelColumn, label, ortho::kMarkerColumn, ortho::kAcquisitionColumn,
                ortho::kLossColumn});
  };
  // A single station uses the second row of the pair and leaves the first one free.
  if (SecondLocationExists(settings)) {
    line(EventTarget::kHome, ortho::kFirstCountdownRow, "STN1");
    line(EventTarget::kSecond, ortho::kFirstCountdownRow + 1, "STN2");
  } else {
    line(EventTarget::kHome, ortho::kFirstCountdownRow + 1, "STN");
  }
  // Here the relay lines do not depend on the event timer setting, unlike in the two rectangular
  // layouts.
  if (RelaysShown(settings)) {
    line(EventTarget::kRelay1, ortho::kRelayRow, RelayName(roster, 0));
    line(EventTarget::kRelay2, ortho::kRelayRow + 1, RelayName(roster, 1));
  }
  if (common::IsOn(settings.features.terminator)) line(EventTarget::kSun, ortho::kSunRow, "SUN");
}

}  // namespace

bool CountdownsAtBottom(const common::Settings& settings, const platform::Screen& screen) {
  return !common::IsGlobe(settings.mapMode) && settings.clockSelect == 3 && screen.Mode().rows > kStandardTextRows;
}

// The list can be empty, on a globe with the frequency block on; both drawing functions then do
// nothing.
CountdownLines PanelCountdownLines(const core::Program& program) {
  CountdownLines lines;
  if (common::IsGlobe(program.settings.mapMode)) {
    OrthographicLines(program.settings, program.roster, lines);
  } else if (CountdownsAtBottom(program.settings, program.platform.screen)) {
    BottomLines(program, lines);
  } else {
    RectangularLines(program, lines);
  }
  return lines;
}

void DrawCountdownLabels(const PanelPen& pen, const CountdownLines& lines) {
  for (int i = 0; i < lines.count; ++i) {
    const CountdownLine& line = lines.lines[static_cast<std::size_t>(i)];
    if (line.labelColumn > 0) PanelText(pen, line.row, line.labelColumn, common::ColourRole::kLightGrey, line.label);
  }
}

void DrawCountdownPair(const PanelPen& pen, int row, int markerColumn, int acquisitionColumn, int lossColumn,
                       const core::EventCountdowns& countdowns) {
  const common::ColourRole role = CountdownColourRole(countdowns);
  // Acquisition later than loss means the loss comes next, so the target is in contact now: 5400 s
  // and 300 s give "*". The blank erases an earlier mark.
  PanelText(pen, row, markerColumn, role, countdowns.acquisition_s > countdowns.loss_s ? "*" : " ");
  // CountdownText sets the colour itself (yellow when the event is near).
  const std::string acquisition = core::CountdownText(pen.colours, pen.screen, countdowns.acquisition_s, role);
  // Printed before the second CountdownText call, because that call sets the current colour anew
  // for the loss time.
  PanelTextInCurrentColour(pen.screen, row, acquisitionColumn, acquisition);
  const std::string loss = core::CountdownText(pen.colours, pen.screen, countdowns.loss_s, role);
  PanelTextInCurrentColour(pen.screen, row, lossColumn, loss);
}

void DrawCountdownValues(const PanelPen& pen, const CountdownLines& lines, const core::PanelInputs& inputs) {
  for (int i = 0; i < lines.count; ++i) {
    const CountdownLine& line = lines.lines[static_cast<std::size_t>(i)];
    DrawCountdownPair(pen, line.row, line.markerColumn, line.acquisitionColumn, line.lossColumn,
                      CountdownsOf(inputs, line.target));
  }
}

}  // namespace kalviro::display
