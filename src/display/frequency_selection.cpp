/*
 * Reads the presets for one satellite into program.frequencies and puts one pair in use. The user
 * is asked only when the list holds more than one preset; ChoosePreset then clears the screen,
 * prints the table and waits for a line of input.
 */
#include "display/frequency_selection.h"

#include <cmath>
#include <optional>
#include <string>

#include "common/number_text.h"
#include "roster/frequency_presets.h"
#include "core/console.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

// Far more than ten presets' worth of records; a larger file is not a preset file.
constexpr std::size_t kLargestPresetFile = 1u << 20;

void Line(core::Program& program, common::ColourRole role, const std::string& text) {
  core::PrintRole(program, role, text);
  program.screen().NewLine();
}

int ChoosePreset(core::Program& program, long catalogueNumber, const roster::FrequencyPresetList& list) {
  core::ClearScreen(program);
  Line(program, common::ColourRole::kYellow, "Preset Frequency Selections for " + common::FormatPicture("#####", static_cast<double>(catalogueNumber)));
  Line(program, common::ColourRole::kYellow, "");
  Line(program, common::ColourRole::kLightGrey, " #      UpLink       DnLink  Mode");
  Line(program, common::ColourRole::kLightGrey, "---------------------------------");
  for (int i = 1; i <= list.count; ++i) {
    // Presets are stored from index 1, so the number printed is also the index and the choice
    // passed on.
    const roster::FrequencyPreset& preset = list.presets[static_cast<std::size_t>(i)];
    Line(program, common::ColourRole::kLightGrey,
         common::FormatPicture("##  ", i) + common::FormatPicture("#####.####   ", preset.uplink) +
             common::FormatPicture("#####.####   ", preset.downlink) + common::FormatPicture(" ##", preset.tuningFactor));
  }
  Line(program, common::ColourRole::kLightGrey, "");
  core::PrintRole(program, common::ColourRole::kLightGreen, "Enter Desired Preset Frequency Selection Number [1]: ");
  const double answer = common::LeadingNumber(core::EditLine(program));
  program.screen().NewLine();
  // The bound keeps the rounded value well within int: 2.6 becomes 3, while 5000 falls back to 1.
  // The number is not compared with list.count here.
  return std::fabs(answer) < 1000.0 ? static_cast<int>(std::lround(answer)) : 1;
}

}  // namespace

void LoadFrequencyPresets(core::Program& program, long catalogueNumber) {
  roster::FrequencyState& state = program.frequencies;
  const std::optional<std::string> text = program.platform.files.ReadFile(roster::kFrequencyPresetFile, kLargestPresetFile);
  state.list = text ? roster::ReadFrequencyPresets(*text, catalogueNumber, program.settings.frequencyMode == 1)
                    : roster::FrequencyPresetList{};
  // An empty list also takes choice 1 without a question, so UseFrequencyPreset runs in every case
  // and presetsLoaded is set even when there was no file.
  const int choice = state.list.count > 1 ? ChoosePreset(program, catalogueNumber, state.list) : 1;
  roster::UseFrequencyPreset(state, choice);
  state.presetsLoaded = true;
}

}  // namespace kalviro::display
