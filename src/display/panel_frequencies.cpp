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
ColourRole CorrectedValueRole(double elevation) {
  if (elevation > 5.0) return ColourRole::kLightGreen;
  if (elevation > 0.0) return ColourRole::kYellow;
  return ColourRole::kLightRed;
}

}  // namespace

bool FrequencyBlockShown(const shell::Program& program) {
  return program.settings.frequencyMode == 1 && !IsOn(program.display.helpShown) &&
         program.display.demonstrationMode == 0;
}

int FrequencyBlockRow(const shell::Program& program) {
  if (maps::IsGlobe(program.settings.mapMode)) return kOrthographicRow;
  return program.geometry.firstPanelRow - kRectangularRowsAbovePanel;
}

void ShowFrequencies(shell::Program& program, FrequencyBlockPart part) {
  roster::FrequencyState& f = program.frequencies;
  roster::ComputeDoppler(f, program.settings.frequencyMode, program.satellite.orbitState.rangeRateKmS);
  const int row = FrequencyBlockRow(program);
  if (part != FrequencyBlockPart::Values) {
    PanelText(program, row, kBlockColumn, ColourRole::kMagenta, "UpLink:  ");
    PanelText(program, row + 1, kBlockColumn, ColourRole::kMagenta, "  XMIT:  ");
    PanelText(program, row + 2, kBlockColumn, ColourRole::kMagenta, "DnLink:  ");
    PanelText(program, row + 3, kBlockColumn, ColourRole::kMagenta, "  RECV:  ");
  }
  if (part == FrequencyBlockPart::Labels) return;
  // The pair in use is printed with the values too, so a tuned pair shows at once.
  PanelText(program, row, kValueColumn, ColourRole::kMagenta, shell::FormatPicture(kFrequencyPicture, f.activeUplink));
  PanelText(program, row + 2, kValueColumn, ColourRole::kMagenta,
            shell::FormatPicture(kFrequencyPicture, f.activeDownlink));
  const ColourRole role = CorrectedValueRole(program.satellite.orbitState.elevation);
  PanelText(program, row + 1, kValueColumn, role, shell::FormatPicture(kFrequencyPicture, f.xmitFrequency));
  PanelText(program, row + 3, kValueColumn, role, shell::FormatPicture(kFrequencyPicture, f.recvFrequency));
}

}  // namespace kalviro::display
