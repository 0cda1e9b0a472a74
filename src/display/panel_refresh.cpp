/*
 * Redraws the changing values of the panel over the labels that the static drawing has put there.
 * A refresh first hands the node crossings to the printer log, then draws the values of either the
 * globe column or the rectangular layout, and ends with the frequency values. Dates, node lines
 * and the target range keep their last state in the panel memory, which decides whether something
 * is printed again and gives the range rate its earlier sample. The start of the elapsed time,
 * launch or epoch, is chosen in one place here and shared by the clock, its label and its colour.
 */
#include <array>

#include "display/panel.h"
#include "display/panel_countdowns.h"
#include "display/panel_frequencies.h"
#include "display/panel_layout.h"
#include "display/panel_printer_log.h"
#include "display/panel_text.h"
#include "display/panel_values.h"
#include "elements/element_age.h"
#include "orbit/earth_shape.h"
#include "core/console.h"
#include "core/program.h"
#include "core/program_clock.h"

namespace kalviro::display {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Mode 3: the distance to the target and the range rate from the last sample.
std::array<std::string, 3> TargetValues(core::Program& program, const core::PanelInputs& inputs) {
  core::PanelMemory& memory = program.panel;
  // Without a target position the sampling starts afresh, so a later rate is not worked out across
  // the gap. The blanks wipe the old distance and rate.
  if (!inputs.targetPosition_km) {
    core::RestartRangeRateSampling(memory);
    return {"", std::string(12, ' '), std::string(13, ' ')};
  }
  const orbit::OrbitState& state = program.satellite.orbitState;
  // The length is in kilometres and is turned to nautical miles for DistanceText, which is given
  // the altitude in that unit as well.
  const double range_km = orbit::Length(state.eciPosition - *inputs.targetPosition_km);
  const common::Switch unitsNm = program.settings.unitsNm;
  std::array<std::string, 3> values{
      "", core::DistanceText(range_km * orbit::kKmToNauticalMiles, unitsNm),
      RangeRateText(range_km, state.julianDate, memory.previousTargetRange_km, memory.previousTargetJulianDate,
                    unitsNm)};
  // The new sample may be stored only after the rate text is built; stored earlier, the sample
  // would be compared with itself.
  memory.previousTargetRange_km = range_km;
  memory.previousTargetJulianDate = state.julianDate;
  return values;
}

void DrawCoordinateValues(core::Program& program, const core::PanelInputs& inputs, int firstRow, int column) {
  const common::Settings& settings = program.settings;
  const int mode = EffectiveCoordinateMode(settings.features.coordinateMode, settings.targetCatalogueNumber);
  const orbit::OrbitState& state = program.satellite.orbitState;
  // Light red marks a satellite below the observer's horizon. In mode 3 the values relate to the
  // target, not the observer, so the elevation does not change the colour.
  const common::ColourRole role = state.elevation >= 0.0 || mode == 3 ? common::ColourRole::kYellow : common::ColourRole::kLightRed;
  // Only mode 3 goes through TargetValues, so only it touches the range samples in the panel
  // memory.
  const auto values = mode == 3 ? TargetValues(program, inputs) : CoordinateValues(mode, state, settings.unitsNm);
  const PanelPen pen = PenOf(program);
  for (int i = 0; i < 3; ++i) {
    const std::string& value = values[static_cast<std::size_t>(i)];
    // An empty value leaves its row alone. TargetValues uses this for the first row, where the
    // text of the static drawing stays.
    if (!value.empty()) PanelText(pen, firstRow + i, column, role, value);
  }
}

// A date is printed only when it changed (on every frame of the motion map,
// whose two pages each need it).
void DrawDateIfChanged(const PanelPen& pen, const common::DisplayState& display, std::string& shown,
                       const std::string& date, int row, int column) {
  // DrawPanelStatic empties the remembered text, so the first refresh after it prints the date
  // again.
  if (date == shown && !display.motionMap) return;
  PanelText(pen, row, column, common::ColourRole::kYellow, date);
  shown = date;
}

// Draws one node line when forced, or when a found crossing differs from the one shown. With no
// crossing an unforced call leaves the old line standing; a forced one prints the label alone and
// notes that nothing is shown, so the next crossing found is drawn.
void DrawNodeLine(const PanelPen& pen, int row, const char* label, const orbit::NodeRecord* node, bool forced,
                  bool& shown, double& shownTime) {
  const bool found = node != nullptr && node->found;
  // The test of found must stand before the comparison of times, because node may be null.
  if (!forced && (!found || (shown && shownTime == node->time))) return;
  PanelText(pen, row, 1, common::ColourRole::kLightGrey, label);
  if (found) PanelText(pen, row, 12, common::ColourRole::kYellow, NodeValuesText(*node));
  shown = found;
  shownTime = found ? node->time : 0.0;
}

void DrawNodeLines(core::Program& program, const core::PanelInputs& inputs) {
  int& nodeData = program.settings.features.nodeData;
  if (nodeData <= 0) return;
  const bool forced = nodeData == 2;
  // The value 2 asks for one forced drawing and drops to 1 here, after forced has been read. Later
  // refreshes then draw only new crossings, while 0 or less turns the lines off.
  nodeData = 1;
  core::PanelMemory& memory = program.panel;
  const int p = program.geometry.firstPanelRow;
  const orbit::NodeCrossings* nodes = inputs.nodes;
  const PanelPen pen = PenOf(program);
  // The two lines lie over the last two map rows, just above the panel. Without crossings a null
  // pointer is passed on, which DrawNodeLine takes as not found.
  DrawNodeLine(pen, p - 2, " Asc Node: ", nodes ? &nodes->ascending : nullptr, forced, memory.ascendingShown,
               memory.shownAscendingTime);
  DrawNodeLine(pen, p - 1, " Dsc Node: ", nodes ? &nodes->descending : nullptr, forced, memory.descendingShown,
               memory.shownDescendingTime);
}

// T+Epoch turns to the warning colour once the elements are stale.
ElapsedClock PanelElapsedClock(const common::MissionRecord& mission, const elements::ElementSet& elementSet,
                               const common::ProgramClock& clock, bool orthographic) {
  ElapsedClock elapsed = ElapsedClockFor(ElapsedSeconds(mission, elementSet, clock), orthographic);
  // The age of the elements matters only while the time counts from their epoch; counted from the
  // launch, the clock keeps the colour it was given.
  if (!CountsFromLaunch(mission) && elements::EpochIsStale(elementSet.epochJulianDate, clock.utcJulianDate)) {
    elapsed.role = common::ColourRole::kLightRed;
  }
  return elapsed;
}

void RefreshRectangular(core::Program& program, const core::PanelInputs& inputs) {
  if (IsOn(program.display.helpShown)) return;  // only the large clock runs under the help
  const int p = program.geometry.firstPanelRow;
  const orbit::OrbitState& state = program.satellite.orbitState;
  const common::Settings& settings = program.settings;
  const common::ProgramClock& clock = program.clock;
  const PanelPen pen = PenOf(program);

  const ElapsedClock elapsed = PanelElapsedClock(program.mission, program.satellite.elementSet, clock, false);
  PanelText(pen, p, rect::kElapsedColumn, elapsed.role, elapsed.text);

  // The three blanks wipe an earlier VIS, since nothing else clears these columns between
  // refreshes.
  PanelText(pen, p + 1, rect::kVisColumn, common::ColourRole::kYellow,
            ShowsVis(inputs.observerDark, inputs.lightingState, state.elevation) ? "VIS" : "   ");
  PanelText(pen, p + 1, rect::kAltitudeColumn, common::ColourRole::kYellow, core::DistanceText(state.altitudeNm, settings.unitsNm));
  // The two blanks wipe the end of a longer number shown before.
  PanelText(pen, p + 1, rect::kRightValueColumn, common::ColourRole::kYellow, OrbitNumberText(inputs.orbitNumber) + "  ");
  const LightingSymbol symbol = LightingSymbolFor(inputs.lightingState, IsOn(settings.features.terminator));
  PanelText(pen, p + 1, rect::kLightingColumn, symbol.role, symbol.text);
  PanelText(pen, p + 2, rect::kRightValueColumn, common::ColourRole::kYellow, LatitudeText(state.latitude));
  PanelText(pen, p + 3, rect::kRightValueColumn, common::ColourRole::kYellow, LongitudeText(state.longitude));
  DrawCoordinateValues(program, inputs, p + 1, rect::kCoordinateValueColumn);
  // The longest coordinate values reach column 80, where the log letters belong.
  if (IsOn(settings.printerLogging)) DrawLogIndicator(pen, program.geometry, settings);

  const bool tall = program.screen().Mode().rows > kStandardTextRows;
  // On a standard screen clocks 1 to 3 stand where these dates and times would go. With 25 rows
  // and clock 2 both lines are left out, with 50 rows they are drawn. StaticRectangular makes the
  // same test for the labels, and the two must agree.
  if (tall || settings.clockSelect < 1 || settings.clockSelect > 3) {
    core::PanelMemory& memory = program.panel;
    DrawDateIfChanged(pen, program.display, memory.shownUtcDate, clock.utcDateText, p + 3, rect::kDateColumn);
    PanelText(pen, p + 3, rect::kTimeColumn, common::ColourRole::kYellow, clock.utcTimeText + settings.utcLabel);
    DrawDateIfChanged(pen, program.display, memory.shownLocalDate, clock.localDateText, p + 4, rect::kDateColumn);
    PanelText(pen, p + 4, rect::kTimeColumn, common::ColourRole::kYellow,
              clock.localTimeText + core::LocalZoneLabel(clock, rect::kZoneLabelWidth));
  }
  DrawCountdownValues(pen, PanelCountdownLines(program), inputs);
  // Node lines belong to this layout only; the globe column has none.
  DrawNodeLines(program, inputs);
}

void RefreshOrthographic(core::Program& program, const core::PanelInputs& inputs) {
  constexpr int c = ortho::kColumn;
  core::PanelMemory& memory = program.panel;
  const common::ProgramClock& clock = program.clock;
  const common::Settings& settings = program.settings;
  const PanelPen pen = PenOf(program);
  DrawDateIfChanged(pen, program.display, memory.shownUtcDate, clock.utcDateText, ortho::kUtcDateRow, ortho::kDateColumn);
  PanelText(pen, ortho::kUtcTimeRow, ortho::kTimeColumn, common::ColourRole::kYellow, clock.utcTimeText + settings.utcLabel);
  DrawDateIfChanged(pen, program.display, memory.shownLocalDate, clock.localDateText, ortho::kLocalDateRow, ortho::kDateColumn);
  PanelText(pen, ortho::kLocalTimeRow, ortho::kTimeColumn, common::ColourRole::kYellow,
            clock.localTimeText + core::LocalZoneLabel(clock, ortho::kZoneLabelWidth));
  const ElapsedClock elapsed = PanelElapsedClock(program.mission, program.satellite.elementSet, clock, true);
  PanelText(pen, ortho::kElapsedRow, c, elapsed.role,
            elapsed.text + ElapsedLabel(CountsFromLaunch(program.mission) ? 1 : 0));
  // The help starts at row 9, so the dates, the times and the elapsed time in rows 4 to 8 run on
  // beside it.
  if (IsOn(program.display.helpShown)) return;  // the help holds the rows below

  const orbit::OrbitState& state = program.satellite.orbitState;
  PanelText(pen, ortho::kInclinationRow, ortho::kVisColumn, common::ColourRole::kYellow,
            ShowsVis(inputs.observerDark, inputs.lightingState, state.elevation) ? "VIS" : "   ");
  PanelText(pen, ortho::kOrbitRow, ortho::kNumberColumn, common::ColourRole::kYellow, OrbitNumberText(inputs.orbitNumber) + "  ");
  const LightingSymbol symbol = LightingSymbolFor(inputs.lightingState, IsOn(settings.features.terminator));
  PanelText(pen, ortho::kOrbitRow, ortho::kLightingColumn, symbol.role, symbol.text);
  PanelText(pen, ortho::kAltitudeRow, ortho::kValueColumn, common::ColourRole::kYellow,
            core::DistanceText(state.altitudeNm, settings.unitsNm));
  PanelText(pen, ortho::kLatitudeRow, ortho::kNumberColumn, common::ColourRole::kYellow, LatitudeText(state.latitude));
  PanelText(pen, ortho::kLongitudeRow, ortho::kNumberColumn, common::ColourRole::kYellow, LongitudeText(state.longitude));
  DrawCoordinateValues(program, inputs, ortho::kCoordinateRow, ortho::kValueColumn);
  DrawCountdownValues(pen, PanelCountdownLines(program), inputs);
}

}  // namespace

// Both conditions are needed: with mode 1 but no launch time the count falls back to the epoch.
// Labels, dates and colours ask here too, so they agree with the time shown.
bool CountsFromLaunch(const common::MissionRecord& mission) { return mission.metMode == 1 && mission.launchTime > 0.0; }

double ElapsedSeconds(const common::MissionRecord& mission, const elements::ElementSet& elementSet,
                      const common::ProgramClock& clock) {
  // Julian dates count days, so the difference is scaled to seconds: half a day after the start
  // gives 43200. Before the start the result is negative.
  const double from = CountsFromLaunch(mission) ? mission.launchTime : elementSet.epochJulianDate;
  return (clock.utcJulianDate - from) * kSecondsPerDay;
}

void RefreshPanel(core::Program& program, const core::PanelInputs& inputs) {
  // Logging comes before the layouts, as these return early under the help; crossings are thus
  // printed on paper whatever the screen shows.
  if (common::IsOn(program.settings.printerLogging) && inputs.nodes != nullptr) LogNodeCrossings(program, *inputs.nodes);
  if (common::IsGlobe(program.settings.mapMode)) {
    RefreshOrthographic(program, inputs);
  } else {
    RefreshRectangular(program, inputs);
  }
  // Drawn last, so the frequencies win where they share rows with the layout's own values.
  if (FrequencyBlockShown(program.settings, program.display)) ShowFrequencies(program, FrequencyBlockPart::Values);
}

}  // namespace kalviro::display
