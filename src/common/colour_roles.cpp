/*
 * Fills the table from colour roles to screen colours, with three colours the user may choose, and
 * passes text colours to the screen while colour is on.
 */
#include "common/colour_roles.h"

#include "platform/screen.h"

namespace kalviro::common {

void BuildColourTable(ColourRoles& colours, bool colourOperation, long userMapColours) {
  for (int n = 0; n < 16; ++n) {
    if (colourOperation || n == 0) {
      colours.role[n] = n;
    } else {
      colours.role[n] = n <= 8 ? 7 : 15;
    }
  }
  auto userColour = [&](long packedPart, ColourRole fallback) {
    const int c = static_cast<int>(packedPart);
    return (c >= 1 && c <= 15) ? c : colours.Of(fallback);
  };
  // Two decimal digits for each colour: 130912 gives 13, 9 and 12. A pair outside 1 to 15 takes
  // the fallback role's colour.
  colours.localStationColour = userColour((userMapColours / 10000) % 100, ColourRole::kLightMagenta);
  colours.isocontourColour = userColour((userMapColours / 100) % 100, ColourRole::kYellow);
  colours.trackingStationColour = userColour(userMapColours % 100, ColourRole::kLightRed);
}

void SetTextColour(ColourRoles& colours, platform::Screen& screen, int value) {
  // kColourNever is final: not even -1 turns colour on again.
  if (colours.colourState == kColourNever) return;
  if (value == -99) {
    colours.colourState = 0;
  } else if (value == -1) {
    colours.colourState = kColourOn;
  } else if (value >= 1 && value <= 15 && colours.colourState == kColourOn) {
    screen.SetTextColour(value);
  }
}

}  // namespace kalviro::common
