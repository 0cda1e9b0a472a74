/*
 * Draws what stays put between refreshes: labels, names, orbit data, the help texts and the notes
 * in the last panel row. DrawPanelStatic comes before the refreshes, since it empties the
 * remembered dates that tell a refresh what is already on the screen. It then picks the globe
 * column or the rectangular layout, and in both the help takes the place of the data and ends the
 * drawing early. Pause note, location line and the notice of stopped output share one place under
 * the map, so the one drawn last is the one seen.
 */
#include <array>

#include "common/number_text.h"
#include "display/display_setup.h"
#include "display/panel.h"
#include "display/panel_countdowns.h"
#include "display/panel_frequencies.h"
#include "display/panel_layout.h"
#include "display/panel_text.h"
#include "display/panel_values.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

// One text for each of the five panel rows; StaticRectangular runs through them with a fixed count
// of 5, so a change in number must be made there too.
constexpr std::array<const char*, 5> kRectangularHelp{
    " F1=Resume Data   F6=Pause (+,-)    TAB=Auto Maps On/Off  L=Location Maps",
    " F2=Select Clock  F7=Circle of Vis    W=World Maps        T=Tracking Maps",
    " F3=Printer Log                       Q=Quadrant Maps     M=Motion Map",
    " F4=Time Step     F9=Units (nm/km)    Z=Zoom Maps:        O=Orthographic",
    " F5=MET/T+Epoch  F10=Sat Coordinates    Home,PgUp,PgDn",
};

// From row 9 of the column beside the globe.
constexpr std::array<const char*, 17> kOrthographicHelp{
    "F1 = Resume Data",   "F2 = Select Clock",  "F3 = Printer Log",   "F4 = Time Step",
    "F5 = MET/T+Epoch",   "F6 = Pause (+/-)",   "F7 = Circle of Vis", "F8 = FRQ : AOS/LOS",
    "F9 = Units (nm/km)", "F10= Sat Coords",    "W = World Maps",     "L = Location Maps",
    "T = Tracking Maps",  "M = Motion Map",     "Change Zoom:",       "Home,End,PgUp,PgDn ",
    "ENTER = Main Menu",
};

// 42 - 15 - 1 = 26 characters, columns 15 to 40, which leaves column 41 blank before the elapsed
// time label.
constexpr int kRectangularNameWidth = rect::kRightLabelColumn - rect::kNameColumn - 1;
constexpr std::string_view kPreciseMark = "PRECISE";

// The mission name; in the precise mode the field ends in its mark.
void DrawNameField(const PanelPen& pen, const common::MissionRecord& mission, const common::Settings& settings, int row,
                   int column, int width) {
  const std::string& name = mission.missionName;
  if (!settings.preciseMode) {
    PanelText(pen, row, column, common::ColourRole::kYellow, FitText(name, static_cast<std::size_t>(width)));
    return;
  }
  // The mark takes the last 7 characters of the field. Of the 26 under the map 19 remain: 18 for
  // the name and one blank, with the mark in columns 34 to 40. Beside the globe 12 remain and the
  // mark ends at column 80.
  const int room = width - static_cast<int>(kPreciseMark.size());
  PanelText(pen, row, column, common::ColourRole::kYellow, FitText(name, static_cast<std::size_t>(room - 1)) + " ");
  PanelText(pen, row, column + room, common::ColourRole::kLightGreen, std::string(kPreciseMark));
}

// The epoch line, or the launch line while the elapsed time counts from the launch.
void DrawEpochLine(const PanelPen& pen, const common::MissionRecord& mission, int row) {
  // The same choice as for the elapsed time, so the date in this line is the moment that clock
  // counts from.
  const bool launch = CountsFromLaunch(mission);
  PanelText(pen, row, 1, common::ColourRole::kLightGrey, launch ? " Launch:    " : " Epoch:     ");
  const std::string line = launch ? mission.referenceDateText + "  " + mission.referenceTimeText
                                  : mission.epochDateText + "  " + mission.epochTimeText;
  PanelText(pen, row, rect::kDateColumn, common::ColourRole::kYellow, line);
}

void DrawCoordinateLabels(const PanelPen& pen, const common::Settings& settings, int firstRow, int column,
                          bool orthographic) {
  // The mode is settled with the same call as in DrawCoordinateValues; a different choice here
  // would put labels beside values of another kind.
  const int mode = EffectiveCoordinateMode(settings.features.coordinateMode, settings.targetCatalogueNumber);
  const auto labels = CoordinateLabels(mode, orthographic, settings.targetCatalogueNumber);
  for (int i = 0; i < 3; ++i) PanelText(pen, firstRow + i, column, common::ColourRole::kLightGrey, labels[static_cast<std::size_t>(i)]);
}

void StaticRectangular(core::Program& program) {
  const int p = program.geometry.firstPanelRow;
  const PanelPen pen = PenOf(program);
  if (IsOn(program.display.helpShown)) {
    for (int i = 0; i < 5; ++i) PanelText(pen, p + i, 1, common::ColourRole::kLightGrey, kRectangularHelp[static_cast<std::size_t>(i)]);
    PanelText(pen, rect::kVersionRow, rect::kVersionColumn, common::ColourRole::kYellow,
              "KALVIRO Version " + std::to_string(common::kVersion) + " ");
    // A refresh returns at once under the help, so the log letters must be drawn here to appear at
    // all.
    DrawLogIndicator(pen, program.geometry, program.settings);
    return;
  }
  // The left-hand labels follow the same rule as the dates and times in RefreshRectangular. If one
  // is changed alone, labels stand without values or values without labels.
  const bool tall = program.screen().Mode().rows > kStandardTextRows;
  const int clockSelect = program.settings.clockSelect;
  // On a standard screen a large clock takes the left half of the lower three rows.
  const bool leftLines = tall || clockSelect < 1 || clockSelect > 3;

  PanelText(pen, p, 1, common::ColourRole::kLightGrey, " NORAD ");
  PanelText(pen, p, 8, common::ColourRole::kYellow, program.satellite.elementSet.noradText);
  DrawNameField(pen, program.mission, program.settings, p, rect::kNameColumn, kRectangularNameWidth);
  PanelText(pen, p, rect::kRightLabelColumn, common::ColourRole::kLightGrey, ElapsedPanelLabel(CountsFromLaunch(program.mission) ? 1 : 0));

  PanelText(pen, p + 1, 1, common::ColourRole::kLightGrey, " Orbit:");
  // The inclination comes from the element set, not from the moving orbit state, so it is drawn
  // here and not at each refresh.
  PanelText(pen, p + 1, rect::kInclinationColumn, common::ColourRole::kYellow,
            InclinationText(program.satellite.elementSet.inclination, false));
  PanelText(pen, p + 1, rect::kRightLabelColumn, common::ColourRole::kLightGrey, "Orbit #:");

  if (leftLines) DrawEpochLine(pen, program.mission, p + 2);
  PanelText(pen, p + 2, rect::kRightLabelColumn, common::ColourRole::kLightGrey, "Latitude:");

  if (leftLines) PanelText(pen, p + 3, 1, common::ColourRole::kLightGrey, " UTC/GMT:    ");
  PanelText(pen, p + 3, rect::kRightLabelColumn, common::ColourRole::kLightGrey, "Longitude:");
  DrawCoordinateLabels(pen, program.settings, p + 1, rect::kCoordinateLabelColumn, false);

  if (leftLines) PanelText(pen, p + 4, 2, common::ColourRole::kLightGrey, "Local Time:  ");
  // Both texts start at column 42 of the last panel row, so only one of them may be drawn.
  if (program.clock.paused) {
    DrawPauseNote(pen, program.geometry, program.settings);
  } else {
    DrawLocationLine(program);
  }
  // Must follow the pause note, which is 39 characters long from column 42 and so covers column
  // 80, where the G of LOG stands in this row.
  DrawLogIndicator(pen, program.geometry, program.settings);
  // The home countdown has moved to the bottom rows with the large elapsed-time clock.
  if (CountdownsAtBottom(program.settings, program.screen())) PanelText(pen, p, rect::kCoordinateLabelColumn, common::ColourRole::kLightGrey, std::string(16, ' '));
  DrawCountdownLabels(pen, PanelCountdownLines(program));
}

void StaticOrthographic(core::Program& program) {
  constexpr int c = ortho::kColumn;
  const PanelPen pen = PenOf(program);
  DrawNameField(pen, program.mission, program.settings, ortho::kNameRow, c, ortho::kWidth);
  PanelText(pen, ortho::kNoradRow, c, common::ColourRole::kLightGrey, "NORAD #" + program.satellite.elementSet.noradText);
  PanelText(pen, ortho::kFileRow, c, common::ColourRole::kLightGrey, FitText("File:  " + program.settings.elementFileName, ortho::kWidth));
  // Name, number and file in rows 1 to 3 stay above the help. Its 17 lines fill rows 9 to 25, the
  // whole space of the data left out here.
  if (IsOn(program.display.helpShown)) {
    for (std::size_t i = 0; i < kOrthographicHelp.size(); ++i)
      PanelText(pen, ortho::kInclinationRow + static_cast<int>(i), c, common::ColourRole::kLightGrey, kOrthographicHelp[i]);
    return;
  }
  PanelText(pen, ortho::kInclinationRow, c, common::ColourRole::kLightGrey, "Incl:");
  PanelText(pen, ortho::kInclinationRow, ortho::kValueColumn, common::ColourRole::kYellow,
            InclinationText(program.satellite.elementSet.inclination, true));
  PanelText(pen, ortho::kOrbitRow, c, common::ColourRole::kLightGrey, "Orbit:");
  PanelText(pen, ortho::kLatitudeRow, c, common::ColourRole::kLightGrey, "Lat:");
  PanelText(pen, ortho::kLongitudeRow, c, common::ColourRole::kLightGrey, "Lon:");
  DrawCoordinateLabels(pen, program.settings, ortho::kCoordinateRow, c, true);
  PanelText(pen, ortho::kLocationRow, c, common::ColourRole::kYellow, FitText(LocationName(program.settings, program.display, program.stations), ortho::kWidth));
  // The heading stands in row 18, the first countdown row, so it is left out in frequency mode 1
  // and when a second location is named.
  if (program.settings.frequencyMode != 1 && program.settings.secondLocation.name.empty())
    PanelText(pen, ortho::kFirstCountdownRow, ortho::kAosLosHeaderColumn, common::ColourRole::kLightGrey, "AOS    LOS");
  DrawCountdownLabels(pen, PanelCountdownLines(program));

  const double grid = program.display.gridSpacingMinutes;
  // The spacing is kept in minutes of arc: 90 is shown as 1.5°. Without a grid five blanks take
  // the same width, so MAG stays in its place.
  const std::string gridText = grid > 0.0 ? common::FormatPicture("##.#°", grid / 60.0) : std::string(5, ' ');
  PanelText(pen, ortho::kGridRow, c, common::ColourRole::kLightGrey,
            "Grid " + gridText + " MAG " + common::FormatPicture("####", program.settings.globeRadius));
  // The pause note and the map file line with its drawing time share row 25, so the pause takes
  // the place of the latter.
  if (program.clock.paused) {
    DrawPauseNote(pen, program.geometry, program.settings);
  } else {
    PanelText(pen, ortho::kDatabaseRow, c, common::ColourRole::kLightGrey,
              program.display.mapFileSet + common::FormatPicture("      ####.##", program.display.drawingSeconds));
  }
}

}  // namespace

// The name follows the observer site in use now, so it has to be asked again after a change of
// location or display state.
std::string LocationName(const common::Settings& settings, const common::DisplayState& display,
                         const common::StationTable& stations) {
  return CurrentObserverSite(settings, display, stations).name;
}

void DrawPanelStatic(core::Program& program) {
  core::PanelMemory& memory = program.panel;
  // Emptied before the return for the demonstration mode below. A date left here would count as
  // shown, and the next refresh would leave its place blank on the newly drawn panel.
  memory.shownUtcDate.clear();
  memory.shownLocalDate.clear();
  memory.shownBigClockDate.clear();
  // A step of 1 gets no note. This one is drawn before the demonstration mode ends the work, so it
  // appears there too.
  if (program.clock.timeStep != 1) DrawTimeStepNote(PenOf(program), program.clock);
  if (program.display.demonstrationMode != 0) return;
  if (common::IsGlobe(program.settings.mapMode)) {
    StaticOrthographic(program);
  } else {
    StaticRectangular(program);
  }
  // Labels and values together, after the layout is in place; the refreshes then renew only the
  // values.
  if (FrequencyBlockShown(program.settings, program.display)) ShowFrequencies(program, FrequencyBlockPart::LabelsAndValues);
}

// Under the map the note is padded to 39 characters, columns 42 to 80, so that it wipes the whole
// location line. That includes the lowest log letter, which the caller has to draw again.
void DrawPauseNote(const PanelPen& pen, const common::ScreenGeometry& geometry, const common::Settings& settings) {
  if (common::IsGlobe(settings.mapMode)) {
    PanelText(pen, ortho::kDatabaseRow, ortho::kColumn, common::ColourRole::kLightMagenta, "PAUSE...Press ENTER");
  } else {
    PanelText(pen, geometry.firstPanelRow + 4, rect::kRightLabelColumn, common::ColourRole::kLightMagenta,
              ">> PAUSE: Press any key ...  <<        ");
  }
}

// Takes the same place as the pause note. The text is fitted to 19 characters beside the globe and
// 39 under the map, so both end at column 80, the last one of the panel.
void DrawDataOutputStopped(const PanelPen& pen, const common::ScreenGeometry& geometry, const common::Settings& settings,
                           const std::string& reason) {
  const std::string note = "Data output stopped: " + reason;
  if (common::IsGlobe(settings.mapMode)) {
    PanelText(pen, ortho::kDatabaseRow, ortho::kColumn, common::ColourRole::kLightMagenta, FitText(note, ortho::kWidth));
  } else {
    PanelText(pen, geometry.firstPanelRow + 4, rect::kRightLabelColumn, common::ColourRole::kLightMagenta, FitText(note, 39));
  }
}

// Meant for the layout under the map, as it does not look at the map mode itself. The label takes
// columns 42 to 52, the name 53 to 75 and the last field 76 to 79, which leaves column 80 to the
// log letter.
void DrawLocationLine(core::Program& program) {
  const int row = program.geometry.firstPanelRow + 4;
  const PanelPen pen = PenOf(program);
  PanelText(pen, row, rect::kRightLabelColumn, common::ColourRole::kLightGrey, "Location:  ");
  PanelText(pen, row, rect::kRightLabelColumn + 11, common::ColourRole::kYellow, FitText(LocationName(program.settings, program.display, program.stations), rect::kLocationNameWidth));
  // Columns 76..79 hold the slow-machine note or blanks (the pause note reaches them).
  PanelText(pen, row, rect::kSlowColumn - 1, common::ColourRole::kLightRed, program.machine.noCoprocessor != 0 ? " SLO" : "    ");
}

// Draws the note for whatever step is set; leaving it out at step 1 is up to the caller, as in
// DrawPanelStatic.
void DrawTimeStepNote(const PanelPen& pen, const common::ProgramClock& clock) {
  PanelText(pen, kTimeStepRow, kTimeStepColumn, common::ColourRole::kYellow, TimeStepText(clock.timeStep));
}

// Writes the letters down column 80, one in each of the last three panel rows, or blanks over them
// when logging is off, so the same call serves for switching on and off. On the globe layout it
// does nothing, since that column holds other texts there.
void DrawLogIndicator(const PanelPen& pen, const common::ScreenGeometry& geometry, const common::Settings& settings) {
  if (common::IsGlobe(settings.mapMode)) return;
  const bool on = common::IsOn(settings.printerLogging);
  const int p = geometry.firstPanelRow;
  constexpr std::array<const char*, 3> kLetters{"L", "O", "G"};
  for (int i = 0; i < 3; ++i)
    PanelText(pen, p + 2 + i, rect::kLogColumn, common::ColourRole::kYellow, on ? kLetters[static_cast<std::size_t>(i)] : " ");
}

}  // namespace kalviro::display
