#include "display/frequency_selection.h"

#include <cmath>
#include <optional>
#include <string>

#include "common/number_text.h"
#include "roster/frequency_presets.h"
#include "core/console.h"
#include "core/program.h"

namespace kalviro::roster {

namespace {

// Far more than ten presets' worth of records; a larger file is not a preset file.
constexpr std::size_t kLargestPresetFile = 1u << 20;

void Line(shell::Program& program, ColourRole role, const std::string& text) {
  shell::PrintRole(program, role, text);
  program.screen().NewLine();
}

int ChoosePreset(shell::Program& program, long catalogueNumber, const FrequencyPresetList& list) {
  shell::ClearScreen(program);
  Line(program, ColourRole::kYellow, "Preset Frequency Selections for " + shell::FormatPicture("#####", static_cast<double>(catalogueNumber)));
  Line(program, ColourRole::kYellow, "");
  Line(program, ColourRole::kLightGrey, " #      UpLink       DnLink  Mode");
  Line(program, ColourRole::kLightGrey, "---------------------------------");
  for (int i = 1; i <= list.count; ++i) {
    const FrequencyPreset& preset = list.presets[static_cast<std::size_t>(i)];
    Line(program, ColourRole::kLightGrey,
         shell::FormatPicture("##  ", i) + shell::FormatPicture("#####.####   ", preset.uplink) +
             shell::FormatPicture("#####.####   ", preset.downlink) + shell::FormatPicture(" ##", preset.tuningFactor));
  }
  Line(program, ColourRole::kLightGrey, "");
  shell::PrintRole(program, ColourRole::kLightGreen, "Enter Desired Preset Frequency Selection Number [1]: ");
  const double answer = shell::LeadingNumber(shell::EditLine(program));
  program.screen().NewLine();
  return std::fabs(answer) < 1000.0 ? static_cast<int>(std::lround(answer)) : 1;
}

}  // namespace

void LoadFrequencyPresets(shell::Program& program, long catalogueNumber) {
  FrequencyState& state = program.frequencies;
  const std::optional<std::string> text = program.platform.files.ReadFile(kFrequencyPresetFile, kLargestPresetFile);
  state.list = text ? ReadFrequencyPresets(*text, catalogueNumber, program.settings.frequencyMode == 1)
                    : FrequencyPresetList{};
  const int choice = state.list.count > 1 ? ChoosePreset(program, catalogueNumber, state.list) : 1;
  UseFrequencyPreset(state, choice);
  state.presetsLoaded = true;
}

}  // namespace kalviro::roster
