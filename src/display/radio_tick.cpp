/*
 * Feeds rig and rotator control from the current orbit state and shows its status on the panel.
 * PushRadioTargets builds the targets, hands them over with a monotonic time and a logging
 * callback, and redraws the status only if its text changed. A full redraw can call
 * DrawRadioStatus by itself.
 */
#include "display/radio_tick.h"

#include <cmath>
#include <string>
#include <string_view>

#include "common/colour_role.h"
#include "display/panel_text.h"
#include "platform/errors.h"
#include "roster/frequency_presets.h"
#include "roster/radio_control.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

constexpr int kStatusRow = 2;
constexpr int kStatusColumn = 8;
// The longest status, "RIG lost  ROT lost", whole.
constexpr std::size_t kStatusWidth = std::string_view("RIG lost  ROT lost").size();
constexpr common::ColourRole kRoleOk = common::ColourRole::kLightGreen;
constexpr common::ColourRole kRoleTrouble = common::ColourRole::kLightRed;
constexpr double kHertzPerUnit = 1e6;  // the preset file's frequencies are MHz

// One line with the program's UTC time; the log must never stop the display.
void LogLine(platform::Platform& platform, const common::ProgramClock& clock, const std::string& text) {
  // The file is opened and closed for each line. A FatalError from any of these steps drops the
  // line, and the display tick goes on.
  try {
    auto file = platform.files.OpenForAppending(roster::kRadioLogFile);
    file->Write(clock.utcDateText + " " + clock.utcTimeText + " UTC " + text + "\r\n");
    file->Close();
  } catch (const platform::FatalError&) {
  }
}

roster::RadioTargets TargetsNow(const roster::FrequencyState& f, const orbit::OrbitState& orbitState,
                                const core::SkyState& sky) {
  const double rangeRate = orbitState.rangeRate_km_s;
  roster::RadioTargets targets;
  // The rig is tuned only when presets are loaded and they hold an entry or a default read from
  // the file.
  targets.tuneRig = f.presetsLoaded && (f.list.count > 0 || f.list.defaultFromFile);
  // Rounded to whole hertz, since a product such as 145.8 * 1e6 may fall just below the integer
  // and truncation would lose 1 Hz.
  targets.downlinkHz = std::llround(roster::DownlinkReceived(f.activeDownlink, rangeRate) * kHertzPerUnit);
  // Without an uplink, uplinkHz keeps the default of RadioTargets.
  if (f.activeUplink > 0.0)
    targets.uplinkHz = std::llround(roster::UplinkToTransmit(f.activeUplink, rangeRate) * kHertzPerUnit);
  targets.azimuth = orbitState.azimuth;
  targets.elevation = orbitState.elevation;
  targets.askRotatorPosition = sky.shown;
  return targets;
}

}  // namespace

void PushRadioTargets(core::Program& program) {
  roster::RadioControl& control = program.radio;
  if (!control.Used()) return;
  // Taken before the push, which may change the control's state; read afterwards, the two texts
  // would always match.
  const std::string before = roster::RadioStatusText(control);
  roster::PushRadioControl(control, TargetsNow(program.frequencies, program.satellite.orbitState, program.sky), program.platform.clock().MonotonicSeconds(),
                           [&program](const std::string& line) { LogLine(program.platform, program.clock, line); });
  if (roster::RadioStatusText(control) != before) DrawRadioStatus(PenOf(program), control, program.display);
}

void DrawRadioStatus(const PanelPen& pen, const roster::RadioControl& radio, const common::DisplayState& display) {
  if (!radio.Used() || display.demonstrationMode != 0) return;
  // Padding to the longest status lets a shorter one overwrite what a longer one left on the row.
  PanelText(pen, kStatusRow, kStatusColumn, roster::RadioStatusOk(radio) ? kRoleOk : kRoleTrouble,
            FitText(roster::RadioStatusText(radio), kStatusWidth));
}

}  // namespace kalviro::display
