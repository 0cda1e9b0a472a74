// The 16 colours of the EGA/VGA default palette.

#include <array>

#include "platform/screen.h"

namespace kalviro::platform {

std::uint32_t PaletteRgb(int colour) {
  // The values the VGA BIOS loads for the 16 attribute colours (6-bit DAC levels
  // 0, 21, 42, 63 scaled to 8 bits: 0x00, 0x55, 0xAA, 0xFF; colour 6 is brown).
  constexpr std::array<std::uint32_t, 16> kPalette = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
  };
  return kPalette[static_cast<std::size_t>(colour & 15)];
}

}  // namespace kalviro::platform
