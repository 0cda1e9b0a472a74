#pragma once
// The frequency block: the up- and downlink in use and their Doppler-corrected
// values, in place of the acquisition and loss countdowns while the frequency
// mode is on — beside the globe from row 20 of the panel column, under a
// rectangular map over the four map rows above the panel.

namespace kalviro::common {
struct DisplayState;
struct ScreenGeometry;
struct Settings;
}

namespace kalviro::core {
struct Program;
}

namespace kalviro::display {

enum class FrequencyBlockPart { LabelsAndValues = 0, Labels = 1, Values = 2 };

// Whether the block belongs on the screen now (frequency mode on, data shown).
bool FrequencyBlockShown(const common::Settings& settings, const common::DisplayState& display);
// The first of the block's four rows in the current layout.
int FrequencyBlockRow(const common::ScreenGeometry& geometry, const common::Settings& settings);
// Recomputes the corrected pair from the current range rate and draws the part.
void ShowFrequencies(core::Program& program, FrequencyBlockPart part);

}  // namespace kalviro::display
