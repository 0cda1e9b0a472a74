#pragma once
// Screens name colours by role 0..15, never by hardware colour, so that one
// table decides colour or monochrome operation for every screen.

#include <array>

#include "common/colour_role.h"

namespace kalviro::platform {
class Screen;
}

namespace kalviro::common {

// Colour state: -1 colour changes never reach the screen (/M, Hercules), 1 they
// do, any other value they are dropped (CGA start, CGA graphics screens).
inline constexpr int kColourNever = -1;
inline constexpr int kColourOn = 1;
inline constexpr int kColourCgaGraphics = -99;

struct ColourRoles {
  std::array<int, 16> role{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  int trackingStationColour = 12;
  int isocontourColour = 14;
  int localStationColour = 13;
  int colourState = kColourOn;

  // The colour a role shows as.
  int Of(ColourRole r) const { return role[static_cast<std::size_t>(RoleIndex(r))]; }
};

// Roles n -> colour n in colour operation; otherwise 1..8 -> 7, 9..15 -> 15.
// Unpacks local-station x 10000 + isocontour x 100 + tracking-station, a 0 (or a
// value outside 1..15) giving the colour of role 13, 14 and 12 respectively.
void BuildColourTable(ColourRoles& colours, bool colourOperation, long userMapColours);

// -99 sets the colour state to 0, -1 sets it to 1; 1..15 becomes the text
// colour while the state is 1; nothing at all happens while the state is -1.
void SetTextColour(ColourRoles& colours, platform::Screen& screen, int value);

}  // namespace kalviro::common
