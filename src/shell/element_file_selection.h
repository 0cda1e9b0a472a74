#pragma once
// The element-file dialogue: the user picks an element file and a satellite in
// it (or the automatic update of every stored set), or, at the first resume
// after start-up, the stored file and selector are searched without asking.

#include "core/program.h"

namespace kalviro::shell {

// Outcomes (setResult codes).
inline constexpr int kSatelliteSelected = 0;  // current ElementSet and slot 0 hold the set
inline constexpr int kSelectionFailed = 2;    // failed or cancelled
inline constexpr int kUpdatesDone = 10;       // automatic update run

int SelectElementSet(core::Program& program);

// The selector offered in brackets at the satellite prompt.
std::string DefaultSelector(const std::string& elementFileName, const std::string& satelliteSelector);

}  // namespace kalviro::shell
