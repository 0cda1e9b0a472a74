#pragma once
// A signed switch: on or off. The settings file stores 1 for on and -1 for off;
// only its reader and writer see those numbers.

namespace kalviro::common {

enum class Switch : int { kOff = -1, kOn = 1 };

constexpr bool IsOn(Switch s) { return s == Switch::kOn; }
constexpr Switch SwitchOf(bool on) { return on ? Switch::kOn : Switch::kOff; }
constexpr Switch Toggled(Switch s) { return IsOn(s) ? Switch::kOff : Switch::kOn; }

// Stored value 1 is on; anything else (-1, or 0 from a damaged file) is off,
// so a toggle of a damaged value turns it on.
constexpr Switch SwitchFromCode(int code) { return code == 1 ? Switch::kOn : Switch::kOff; }
constexpr int SwitchCode(Switch s) { return static_cast<int>(s); }

}  // namespace kalviro::common
