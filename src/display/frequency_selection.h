#pragma once
// Reading the frequency presets when the tracking display starts, with the
// list to choose from when a satellite has several.

namespace kalviro::core {
struct Program;
}

namespace kalviro::display {

// Reads the preset file of the current directory for the catalogue number and
// puts the chosen pair in use; a missing or unreadable file gives the default
// pair without a message.
void LoadFrequencyPresets(core::Program& program, long catalogueNumber);

}  // namespace kalviro::display
