#pragma once
// Bitmap fonts of the adapters for all 256 code page 437 characters: one byte a
// row, bit 7 the leftmost pixel. Heights 8, 14 and 16.

#include <cstdint>
#include <span>

namespace kalviro::platform {

// Rows of one glyph for a cell height of 8, 14 or 16 (others give the 8-row font).
std::span<const std::uint8_t> Glyph(int cellHeight_px, std::uint8_t character);

}  // namespace kalviro::platform
