#pragma once
// The roster of further satellites as the settings and configuration files
// keep it.

#include <array>
#include <string>

namespace kalviro::roster {

inline constexpr int kRosterSlots = 32;
// Slots 1 and 2 hold the east and west relay satellites.
inline constexpr int kRelaySlots = 2;

struct RosterSlot {
  long noradNumber = 0;  // 0: slot not used
  std::string abbreviation = "     ";
  double subLatitude = 0.0;
  double subLongitude = 0.0;
  int attributes = 0;  // colour + 20 circle + 100 mode + 1000 icon size + 10000 label
  bool operator==(const RosterSlot&) const = default;
};

// Slots 1..32 at indexes 0..31.
using Roster = std::array<RosterSlot, kRosterSlots>;

enum class RosterMode { kStatic = 0, kRealTime = 1, kOff = 2 };

// The packed attributes taken apart. Out-of-range parts read as the maps use
// them: a colour of 0 or above 15 as 14, an icon size clamped to 3..6, a mode
// beyond 2 as OFF.
struct SlotAttributes {
  int colour = 14;
  bool circle = false;
  RosterMode mode = RosterMode::kStatic;
  int iconSize = 3;
  bool label = false;
};
SlotAttributes DecodeAttributes(int attributes);
// Packs the parts as the menu stores them (icon size 0 for REAL TIME).
int PackAttributes(int colour, bool circle, RosterMode mode, int iconSize, bool label);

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

inline RosterSlot& SlotAt(Roster& roster, int slotNumber) { return roster[static_cast<std::size_t>(slotNumber - 1)]; }
inline const RosterSlot& SlotAt(const Roster& roster, int slotNumber) {
  return roster[static_cast<std::size_t>(slotNumber - 1)];
}

}  // namespace kalviro::roster
