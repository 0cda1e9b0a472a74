#pragma once
// The settings file "KALVIRO.INI": every setting, the last mission, the roster
// and the element sets as text, so that a mission resumes without its file.

#include <string>
#include <string_view>

#include "core/program.h"

namespace kalviro::shell {

inline constexpr const char* kSettingsFileName = "KALVIRO.INI";

// Fills the settings, mission names and selector, launch time, roster and
// element-set slots from the file, or gives defaults (no message) when it is
// missing, unreadable or truncated.
void LoadSettings(core::Program& program);
// Writes the file (temporary file and rename); nothing in read-only mode.
void SaveSettings(core::Program& program);

// The file's text for the program's current records (what SaveSettings writes).
std::string SettingsFileText(core::Program& program);
// Reads a settings text into the program (LoadSettings without the file).
// Returns false when defaults were applied.
bool ReadSettingsText(core::Program& program, std::string_view text);

}  // namespace kalviro::shell
