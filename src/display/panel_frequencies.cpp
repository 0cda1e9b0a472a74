/*
 * Shows the uplink and downlink frequencies with their Doppler-corrected partners in a four-row
 * block. ShowFrequencies first recomputes the corrected pair from the satellite's range rate, then
 * prints labels, values or both, as the caller asks. The block stands at a fixed row beside a
 * globe and directly above the panel under a map.
 */
#include "display/panel_frequencies.h"

#include <string>

#include "common/display_state.h"
#include "common/number_text.h"
#include "display/panel_text.h"
#include "roster/frequency_presets.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

constexpr int kBlockColumn = 62;
constexpr int kValueColumn = 71;
constexpr int kOrthographicRow = 20;
constexpr int kRectangularRowsAbovePanel = 4;
constexpr const char* kFrequencyPicture = "#####.####";

// Green well above the horizon, yellow just above it, red below.
common::ColourRole CorrectedValueRole(double elevation) {
  // Both limits are exclusive: exactly 5 degrees is yellow, exactly 0 is red.
  if (elevation > 5.0) return common::ColourRole::kLightGreen;
  if (elevation > 0.0) return common::ColourRole::kYellow;
  return common::ColourRole::kLightRed;
}

}  // namespace

bool FrequencyBlockShown(const common::Settings& settings, const common::DisplayState& display) {
  return settings.frequencyMode == 1 && !IsOn(display.helpShown) && display.demonstrationMode == 0;
}

int FrequencyBlockRow(const common::ScreenGeometry& geometry, const common::Settings& settings) {
  if (common::IsGlobe(settings.mapMode)) return kOrthographicRow;
  // With the panel at row 21 the block fills rows 17 to 20.
  return geometry.firstPanelRow - kRectangularRowsAbovePanel;
}

void ShowFrequencies(core::Program& program, FrequencyBlockPart part) {
  roster::FrequencyState& f = program.frequencies;
  // Runs before the part is looked at, so the stored frequencies are renewed even when only labels
  // are printed.
  roster::ComputeDoppler(f, program.settings.frequencyMode, program.satellite.orbitState.rangeRate_km_s);
  const int row = FrequencyBlockRow(program.geometry, program.settings);
  const PanelPen pen = PenOf(program);
  if (part != FrequencyBlockPart::Values) {
    // Each label is nine characters wide and fills columns 62 to 70, right up to the values at 71.
    PanelText(pen, row, kBlockColumn, common::ColourRole::kMagenta, "UpLink:  ");
    PanelText(pen, row + 1, kBlockColumn, common::ColourRole::kMagenta, "  XMIT:  ");
    PanelText(pen, row + 2, kBlockColumn, common::ColourRole::kMagenta, "DnLink:  ");
    PanelText(pen, row + 3, kBlockColumn, common::ColourRole::kMagenta, "  RECV:  ");
  }
  if (part == FrequencyBlockPart::Labels) return;
  // The pair in use is printed with the values too, so a tuned pair shows at once.
  PanelText(pen, row, kValueColumn, common::ColourRole::kMagenta, common::FormatPicture(kFrequencyPicture, f.activeUplink));
  PanelText(pen, row + 2, kValueColumn, common::ColourRole::kMagenta,
            common::FormatPicture(kFrequencyPicture, f.activeDownlink));
  // Only the corrected pair changes colour with the elevation; the pair in use stays magenta.
  const common::ColourRole role = CorrectedValueRole(program.satellite.orbitState.elevation);
  PanelText(pen, row + 1, kValueColumn, role, common::FormatPicture(kFrequencyPicture, f.xmitFrequency));
  PanelText(pen, row + 3, kValueColumn, role, common::FormatPicture(kFrequencyPicture, f.recvFrequency));
}

}  // namespace kalviro::display
