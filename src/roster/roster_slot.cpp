#include "roster/roster_slot.h"

#include <algorithm>

namespace kalviro::roster {

SlotAttributes DecodeAttributes(int attributes) {
  SlotAttributes a;
  if (attributes < 0) attributes = 0;
  const int colour = attributes % 20;
  a.colour = colour == 0 || colour > 15 ? 14 : colour;
  a.circle = (attributes % 100) / 20 == 1;
  const int mode = (attributes / 100) % 10;
  a.mode = mode == 0 ? RosterMode::kStatic : mode == 1 ? RosterMode::kRealTime : RosterMode::kOff;
  a.iconSize = std::clamp((attributes / 1000) % 10, 3, 6);
  // The label digit is the ten-thousands: an icon size of 5 or 6 is not a label.
  a.label = attributes / 10000 > 0;
  return a;
}

int PackAttributes(int colour, bool circle, RosterMode mode, int iconSize, bool label) {
  return colour + 20 * (circle ? 1 : 0) + 100 * static_cast<int>(mode) + 1000 * iconSize + 10000 * (label ? 1 : 0);
}

}  // namespace kalviro::roster
