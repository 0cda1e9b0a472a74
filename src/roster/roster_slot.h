#pragma once
// The roster of further satellites as the settings and configuration files
// keep it.

#include <array>
#include <string>

namespace kalviro::roster {

inline constexpr int kRosterSlots = 32;

struct RosterSlot {
  long noradNumber = 0;  // 0: slot not used
  std::string abbreviation = "     ";
  double subLatitude = 0.0;
  double subLongitude = 0.0;
  int attributes = 0;  // colour + 20 circle + 100 mode + 1000 icon size + 10000 label
};

// Slots 1..32 at indexes 0..31.
using Roster = std::array<RosterSlot, kRosterSlots>;

// A new installation: the five relay satellites, static, label on.
inline void SetDefaultRoster(Roster& roster) {
  roster = Roster{};
  roster[0] = {19883, "TDRE ", 0.0, -41.08, 10010};
  roster[1] = {21639, "TDRW ", 0.0, -174.14, 10010};
  roster[2] = {22314, "TDR5 ", 0.0, -138.33, 10002};
  roster[3] = {19548, "TDR2 ", 0.0, -61.66, 10002};
  roster[4] = {13969, "TDR1 ", 0.0, -170.48, 10002};
}

// The highest slot number in use (0 when none).
inline int RosterCount(const Roster& roster) {
  for (int s = kRosterSlots; s >= 1; --s)
    if (roster[static_cast<std::size_t>(s - 1)].noradNumber != 0) return s;
  return 0;
}

}  // namespace kalviro::roster
